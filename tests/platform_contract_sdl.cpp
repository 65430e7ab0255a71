// Each case runs in a process of its own (ctest), so the SDL platform is as
// the program finds it; platform_sdl_environment.cpp keeps it off screen.
#include "tests/platform_contract.h"

namespace contract {
void FreshPlatform() {}
} // namespace contract

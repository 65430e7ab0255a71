#include "platform/headless/headless.h"
#include "tests/platform_contract.h"

namespace contract {
void FreshPlatform() { headless::reset(); }
} // namespace contract

// What each implementation of the platform does before a contract test:
// platform_contract_headless.cpp or platform_contract_sdl.cpp.
#pragma once

namespace contract {

// The platform as a program finds it when it starts.
void FreshPlatform();

} // namespace contract

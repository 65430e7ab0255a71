// Whether a key press can reach the program at all. The video drivers that
// draw off screen have no keyboard: under them a wait for a key would never
// end.
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

bool keyboard_assumed = false;

} // namespace

bool keyboard_present() {
  if (keyboard_assumed) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void assume_keyboard(bool present) { keyboard_assumed = present; }

} // namespace platform::sdl

// The keyboard: whether a key press can reach the program at all, and the
// keys that drive the hand. The video drivers that draw off screen have no
// keyboard: under them a wait for a key would never end.
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

bool keyboard_assumed = false;

// The arrows and the keypad move the hand (the keypad's corners both ways);
// Space and Return are the left button, Escape the right. Keys by their
// place on the keyboard, whatever its layout and the keypad's Num Lock.
struct KeyControl {
  SDL_Scancode key;
  ControlAction action;
};
constexpr KeyControl kKeyControls[] = {
    {SDL_SCANCODE_LEFT, {-1, 0, 0}},
    {SDL_SCANCODE_RIGHT, {1, 0, 0}},
    {SDL_SCANCODE_UP, {0, -1, 0}},
    {SDL_SCANCODE_DOWN, {0, 1, 0}},
    {SDL_SCANCODE_KP_4, {-1, 0, 0}},
    {SDL_SCANCODE_KP_6, {1, 0, 0}},
    {SDL_SCANCODE_KP_8, {0, -1, 0}},
    {SDL_SCANCODE_KP_2, {0, 1, 0}},
    {SDL_SCANCODE_KP_7, {-1, -1, 0}},
    {SDL_SCANCODE_KP_9, {1, -1, 0}},
    {SDL_SCANCODE_KP_1, {-1, 1, 0}},
    {SDL_SCANCODE_KP_3, {1, 1, 0}},
    {SDL_SCANCODE_SPACE, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_RETURN, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_KP_ENTER, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_ESCAPE, {0, 0, kButtonRight}},
};

} // namespace

bool keyboard_present() {
  if (keyboard_assumed) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void assume_keyboard(bool present) { keyboard_assumed = present; }

std::optional<ControlChange> key_control(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return std::nullopt;
  if (event.key.repeat != 0) return std::nullopt; // held is held: the motion goes by time
  for (const KeyControl& k : kKeyControls) {
    if (k.key != event.key.keysym.scancode) continue;
    const ControlId control{kKeyboardDevice, static_cast<std::uint32_t>(k.key)};
    if (event.type == SDL_KEYDOWN) return ControlChange{ControlChange::Kind::Press, control, k.action};
    return ControlChange{ControlChange::Kind::Release, control, {}};
  }
  return std::nullopt;
}

} // namespace platform::sdl

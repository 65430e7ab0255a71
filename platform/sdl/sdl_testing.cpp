// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sdl/sdl_testing.h"

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_hand.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_video.h"

namespace sdl_testing {
namespace {

Uint8 sdl_button(std::uint16_t button) {
  switch (button) {
  case platform::kButtonRight: return SDL_BUTTON_RIGHT;
  case platform::kButtonMiddle: return SDL_BUTTON_MIDDLE;
  default: return SDL_BUTTON_LEFT;
  }
}

Uint32 window_id() { return platform::sdl::video_ready() ? SDL_GetWindowID(platform::sdl::window()) : 0; }

} // namespace

void inject_quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void assume_keyboard(bool present) { platform::sdl::assume_keyboard(present); }

void inject_key() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window_id();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_SPACE;
  event.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&event);
}

void inject_modifier_key() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = window_id();
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  event.key.keysym.sym = SDLK_LSHIFT;
  event.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&event);
}

namespace {
void push_key_event(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = window_id();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}
} // namespace

void inject_key_event(Key key, bool down, bool repeat) {
  struct KeyCodes {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod = KMOD_NONE;
  };
  constexpr KeyCodes kKeys[] = {
      {SDL_SCANCODE_LEFT, SDLK_LEFT},     {SDL_SCANCODE_RIGHT, SDLK_RIGHT},   {SDL_SCANCODE_UP, SDLK_UP},
      {SDL_SCANCODE_DOWN, SDLK_DOWN},     {SDL_SCANCODE_KP_9, SDLK_KP_9},     {SDL_SCANCODE_SPACE, SDLK_SPACE},
      {SDL_SCANCODE_RETURN, SDLK_RETURN}, {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, {SDL_SCANCODE_R, SDLK_r},
      {SDL_SCANCODE_1, SDLK_1},           {SDL_SCANCODE_TAB, SDLK_TAB},       {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT},
      {SDL_SCANCODE_K, SDLK_k},           {SDL_SCANCODE_V, SDLK_v},           {SDL_SCANCODE_L, SDLK_l},
  };
  const KeyCodes& codes = kKeys[static_cast<int>(key)];
  push_key_event(codes.scancode, codes.sym, codes.mod, down, repeat);
}

void inject_named_key(const char* name, bool down) {
  push_key_event(SDL_GetScancodeFromName(name), SDL_GetKeyFromName(name), KMOD_NONE, down, false);
}

namespace {
SDL_Joystick* virtual_gamepad = nullptr;
}

bool plug_virtual_gamepad() {
  // The window of the tests draws off screen and may never have the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Vortane test gamepad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) return false;
  virtual_gamepad = SDL_JoystickOpen(device);
  return virtual_gamepad != nullptr;
}

void press_gamepad_button(GamepadButton button, bool down) {
  constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                   SDL_CONTROLLER_BUTTON_B,
                                                   SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                   SDL_CONTROLLER_BUTTON_X,
                                                   SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                   SDL_CONTROLLER_BUTTON_BACK};
  SDL_JoystickSetVirtualButton(virtual_gamepad, kButtons[static_cast<int>(button)], down ? SDL_PRESSED : SDL_RELEASED);
  SDL_JoystickUpdate(); // the change becomes events now, not at the next look
}

void tilt_gamepad_stick(int x, int y) {
  SDL_JoystickSetVirtualAxis(virtual_gamepad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
  SDL_JoystickSetVirtualAxis(virtual_gamepad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  SDL_JoystickUpdate();
}

void unplug_virtual_gamepad() {
  if (virtual_gamepad == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(virtual_gamepad);
  SDL_JoystickClose(virtual_gamepad);
  virtual_gamepad = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void inject_mouse_motion(int window_x_pt, int window_y_pt) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window_id();
  event.motion.x = window_x_pt;
  event.motion.y = window_y_pt;
  SDL_PushEvent(&event);
}

void inject_mouse_button(std::uint16_t button, bool down, int window_x_pt, int window_y_pt) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window_id();
  event.button.button = sdl_button(button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = window_x_pt;
  event.button.y = window_y_pt;
  SDL_PushEvent(&event);
}

void inject_finger(Finger what, int window_x_pt, int window_y_pt) {
  constexpr Uint32 kTypes[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
  platform::sdl::assume_direct_touch(true);
  int width_pt = 1, height_pt = 1;
  if (platform::sdl::video_ready()) SDL_GetWindowSize(platform::sdl::window(), &width_pt, &height_pt);
  SDL_Event event{};
  event.type = kTypes[static_cast<int>(what)];
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = 1;
  event.tfinger.windowID = window_id();
  // SDL gives the place as a share of the window.
  event.tfinger.x = static_cast<float>(window_x_pt) / static_cast<float>(width_pt - 1);
  event.tfinger.y = static_cast<float>(window_y_pt) / static_cast<float>(height_pt - 1);
  event.tfinger.pressure = what == Finger::Up ? 0.0f : 1.0f;
  SDL_PushEvent(&event);
}

void inject_touch_mouse_button(bool down, int window_x_pt, int window_y_pt) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window_id();
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = window_x_pt;
  event.button.y = window_y_pt;
  SDL_PushEvent(&event);
}

namespace {
std::vector<Spoken> kept_speech;
void keep(const char* text, bool interrupt) { kept_speech.push_back({text, interrupt}); }
} // namespace

void keep_speech() { platform::sdl::divert_speech(keep); }
const std::vector<Spoken>& speech_kept() { return kept_speech; }

void set_window_size(int width_pt, int height_pt) {
  if (!platform::sdl::video_ready()) return;
  SDL_SetWindowSize(platform::sdl::window(), width_pt, height_pt);
  SDL_PumpEvents();
}

bool window_shown() { return platform::sdl::window_shown(); }
bool system_pointer_hidden() { return platform::sdl::system_pointer_hidden(); }
std::uint64_t presentations() { return platform::sdl::presentations(); }
void present_now() {
  platform::sdl::settle();
  platform::sdl::present();
}
bool picture_up_to_date() { return !platform::sdl::change_pending() && !platform::sdl::drawing_unsettled(); }
const char* renderer_name() { return platform::sdl::renderer_name(); }
std::uint64_t refresh_interval_ns() { return platform::sdl::refresh_interval_ns(); }
std::uint64_t timeline_ns() { return platform::sdl::timeline_ns(); }
std::uint64_t clock_ns() { return platform::sdl::now_ns(); }
bool audio_open() { return platform::sdl::audio_open(); }
std::uint64_t audio_sound_queued() { return platform::sdl::audio_sound_queued(); }

std::string executable_folder() {
  const std::u8string folder = platform::sdl::executable_folder().u8string();
  return {folder.begin(), folder.end()};
}

} // namespace sdl_testing

#include "platform/sdl/sdl_testing.h"

#include "platform/sdl/sdl_internal.h"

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
std::uint64_t audio_samples_queued() { return platform::sdl::audio_samples_queued(); }

} // namespace sdl_testing

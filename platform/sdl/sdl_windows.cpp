// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform's part that is Windows' own: a timer of 1 ms
// granularity for the waits, a window that the system's display scaling
// does not blur, sleeps of whole milliseconds, and a wait for input that
// timers do not end.
#include <windows.h> // timeBeginPeriod too

#include <chrono>
#include <thread>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_video.h"

namespace platform::sdl {

void prepare_this_system() {
  // Sleep() and the waits of SDL and of the standard library otherwise wake
  // on the system's default tick of 15.6 ms; the game waits 10 and 15 ms
  // steps. The period lasts as long as the process.
  timeBeginPeriod(1);
  SDL_SetHint(SDL_HINT_TIMER_RESOLUTION, "1");
  // Drawn at the display's own pixels: without this, a display scaled to
  // 150 % stretches the window's bitmap and blurs every pixel of the art.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

// Windows sleeps whole milliseconds (of the 1 ms timer period): a shorter
// sleep would not sleep at all, and the wait would spin.
void sleep_on_clock(std::uint64_t duration_ns) {
  std::this_thread::sleep_for(std::chrono::milliseconds((duration_ns + kNsPerMs - 1) / kNsPerMs));
}

bool sleeps_below_a_millisecond() { return false; }

// The end of a wait: sleep with the window's events until this close, then
// one sleep on the clock alone to the deadline.
std::uint64_t fine_sleep_ns() { return 2 * kNsPerMs; }

std::uint64_t sounding_poll_gap_ns() { return 10 * kNsPerMs; }

bool socket_readable(int, std::uint64_t) { return true; }

bool waits_may_sleep_on_socket() { return false; }

// SDL's own wait for an event on Windows ends with a timer message, which
// comes 10 ms at the soonest whatever the timeout; this one keeps to the
// system's 1 ms steps. Timers do not end the wait: their messages are
// taken at the next look all the same, and Wine tracks the pointer's
// leaving a window with a timer of 400 ms, which would wake a still game
// 2.5 times a second.
bool sleep_for_input(std::uint64_t, Uint32 duration_ms) {
  if (video_ready())
    MsgWaitForMultipleObjectsEx(0, nullptr, duration_ms, QS_ALLINPUT & ~QS_TIMER, MWMO_INPUTAVAILABLE);
  else
    SDL_Delay(duration_ms);
  return true;
}

bool gamepads_served() { return true; }

void quiet_sound_library() {}

void give_the_page_a_turn() {}

// Under Wine a window taken down while the process lives is first hidden,
// and Wine waits up to 2 s for the window manager to take note; with no
// window manager nobody does, and the end of the program took 2 s. The
// system closes the window with the process at once, Wine and Windows.
bool window_ends_with_process() { return true; }

} // namespace platform::sdl

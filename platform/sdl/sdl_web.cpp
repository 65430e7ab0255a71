// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform's part that is the browser's own: a wait that the
// page's next input event ends, and waits of browser timers.
#include <emscripten.h>

#include <chrono>
#include <thread>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_system.h"

// The browser's wait for an event: a timer of the given length that the
// page's next input event ends early (after SDL's own handlers have taken
// the event). An ASYNCIFY import, as emscripten_sleep is.
// clang-format off
EM_JS(void, web_sleep_until_input, (int duration_ms), {
  // The listeners stay: adding and removing them at every wait costs the
  // browser more than the wait.
  if (!Module['vortaneWaker']) {
    Module['vortaneWaker'] = { wake: null };
    var soon = function () {
      if (Module['vortaneWaker'].wake) setTimeout(Module['vortaneWaker'].wake, 0);
    };
    ['mousedown', 'mouseup', 'mousemove', 'keydown', 'keyup', 'touchstart', 'touchend', 'resize', 'blur', 'focus']
      .forEach(function (kind) { window.addEventListener(kind, soon, { capture: true, passive: true }); });
    document.addEventListener('visibilitychange', soon);
  }
  var waker = Module['vortaneWaker'];
  Asyncify.handleSleep(function (wakeUp) {
    var timer = 0;
    var wake = function () {
      if (waker.wake !== wake) return;
      waker.wake = null;
      clearTimeout(timer);
      wakeUp();
    };
    waker.wake = wake;
    timer = setTimeout(wake, duration_ms);
  });
});
// clang-format on

namespace platform::sdl {

void prepare_this_system() {}

void sleep_on_clock(std::uint64_t duration_ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(duration_ns)); }

// The browser's sleep is a spin.
bool sleeps_below_a_millisecond() { return false; }

// In the browser sleep_for and a spin would hold the page's thread, busy:
// a wait is browser timers to the deadline's millisecond. It may end a
// little late; the timeline keeps its deadline, so nothing drifts.
std::uint64_t fine_sleep_ns() { return 0; }

// Each wake costs the page an unwind and a rewind of the program's stack:
// while a sound goes on, a poll with nothing to show sleeps until the
// page's next input event, or 50 ms. Every input of the page, its touches
// made mouse events included, ends the sleep.
std::uint64_t sounding_poll_gap_ns() { return 50 * kNsPerMs; }

bool socket_readable(int, std::uint64_t) { return true; }

bool waits_may_sleep_on_socket() { return false; }

// SDL has no wait for an event in the browser: it would poll every 4 ms
// (the browser's least timer). One sleep, to the end of the stretch's last
// millisecond or the page's next input event, lets the page run, and its
// events are all taken after it.
bool sleep_for_input(std::uint64_t duration_ns, Uint32 duration_ms) {
  web_sleep_until_input(
      static_cast<int>(duration_ns > std::uint64_t{duration_ms} * kNsPerMs ? duration_ms + 1 : duration_ms));
  return true;
}

// The page keeps to its own touch and keys.
bool gamepads_served() { return false; }

// The page's speaker is its own.
void quiet_sound_library() {}

void give_the_page_a_turn() { emscripten_sleep(0); }

bool window_ends_with_process() { return false; }

} // namespace platform::sdl

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform's part on the POSIX systems other than Linux: sleeps on
// the clock, and the X server's socket polled to the millisecond.
#include <poll.h>

#include <chrono>
#include <thread>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {

void prepare_this_system() {}

void sleep_on_clock(std::uint64_t duration_ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(duration_ns)); }

bool sleeps_below_a_millisecond() { return true; }

// The end of a wait: sleep with the window's events until this close, then
// one sleep on the clock alone to the deadline.
std::uint64_t fine_sleep_ns() { return 2 * kNsPerMs; }

std::uint64_t sounding_poll_gap_ns() { return 10 * kNsPerMs; }

bool socket_readable(int fd, std::uint64_t timeout_ns) {
  pollfd socket{fd, POLLIN, 0};
  return poll(&socket, 1, static_cast<int>((timeout_ns + kNsPerMs - 1) / kNsPerMs)) != 0;
}

// SDL's own wait serves: the sleep on the socket is Linux's.
bool waits_may_sleep_on_socket() { return false; }

bool sleep_for_input(std::uint64_t, Uint32) { return false; }

bool gamepads_served() { return true; }

void quiet_sound_library() {}

void give_the_page_a_turn() {}

bool window_ends_with_process() { return false; }

} // namespace platform::sdl

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sleeps of the SDL platform on every POSIX system, Linux and the
// others alike (sdl_linux.cpp, sdl_posix.cpp): on the monotonic clock, below
// a millisecond.
#include <chrono>
#include <thread>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {

void sleep_on_clock(std::uint64_t duration_ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(duration_ns)); }

bool sleeps_below_a_millisecond() { return true; }

// The end of a wait: sleep with the window's events until this close, then
// one sleep on the clock alone to the deadline.
std::uint64_t fine_sleep_ns() { return 2 * kNsPerMs; }

std::uint64_t sounding_poll_gap_ns() { return 10 * kNsPerMs; }

} // namespace platform::sdl

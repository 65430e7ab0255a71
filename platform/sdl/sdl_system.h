// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What differs from one system to the next in the SDL platform. Each
// system has a file of its own, and the build takes the one it is for:
// sdl_linux.cpp, sdl_posix.cpp (the other POSIX systems), sdl_windows.cpp
// and sdl_web.cpp (the browser). The common files call only these.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>

namespace platform::sdl {

// Once, before the window opens and the data files are read: enters the
// installed data folder when needed, and sets what the system needs
// (sdl_system.cpp).
void start_on_this_system();

// The folder the running executable lies in, as SDL tells it on every
// system (ending in the separator); empty where it cannot.
std::filesystem::path executable_folder();

// What start_on_this_system sets on this system alone.
void prepare_this_system();

// Sleeps on the monotonic clock for about this long, as close to it as the
// system sleeps.
void sleep_on_clock(std::uint64_t duration_ns);

// Whether the system sleeps below a millisecond; where it does not, short
// waits are spun.
bool sleeps_below_a_millisecond();

// How close to its deadline a wait sleeps with the window's events before
// its last sleep on the clock alone.
std::uint64_t fine_sleep_ns();

// How long a busy poll with nothing new sleeps while a sound goes on.
std::uint64_t sounding_poll_gap_ns();

// Whether the socket has something to read, waiting for it up to
// timeout_ns (to the nanosecond where the system allows).
bool socket_readable(int fd, std::uint64_t timeout_ns);

// Whether waits may sleep on the window system's socket itself.
bool waits_may_sleep_on_socket();

// Sleeps until input comes to the program or the time is up, in the
// system's own way, and tells whether it did; where it has none (false),
// the common wait sleeps on the window system's socket or in SDL.
bool sleep_for_input(std::uint64_t duration_ns, Uint32 duration_ms);

// Whether the program looks for gamepads here.
bool gamepads_served();

// Quiets the messages that the system's sound library prints itself.
void quiet_sound_library();

// In the browser the program runs on the page's thread: its start gives
// the page a turn between its steps (the window, the first picture, each
// data file), so that no step holds the page for long. Elsewhere nothing.
void give_the_page_a_turn();

// Whether the program's end leaves its window to the system, which takes
// it down with the process, rather than destroying it first.
bool window_ends_with_process();

} // namespace platform::sdl

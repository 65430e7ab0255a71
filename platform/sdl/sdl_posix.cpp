// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform's part on the POSIX systems other than Linux: the X
// server's socket polled to the millisecond. Its sleeps are those of every
// POSIX system (sdl_posix_sleep.cpp).
#include <poll.h>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {

void prepare_this_system() {}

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

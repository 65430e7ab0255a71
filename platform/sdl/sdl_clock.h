// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL platform's clock (sdl_platform.cpp): the monotonic time that all
// its parts measure on, and the program's own time, its timeline. Only
// platform/sdl/ includes this header.
#pragma once

#include <cstdint>

namespace platform::sdl {

inline constexpr std::uint64_t kNsPerMs = 1'000'000;

// Monotonic time in nanoseconds since the platform first looked.
std::uint64_t now_ns();

// The program's own time: the end of the last wait while the program keeps
// to its schedule, otherwise the present.
std::uint64_t timeline_ns();
// How far past its last deadline the program still keeps to its schedule:
// wider while a sound goes on and the system wakes the program late
// (platform/sound/schedule_slack.h).
std::uint64_t schedule_slack_ns();

} // namespace platform::sdl

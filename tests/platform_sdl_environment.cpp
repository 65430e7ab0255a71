// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL platform's tests run without a screen or a sound card on purpose:
// SDL draws off screen and plays into nothing. This is set before main, so
// before the first platform call. Death tests start a fresh process each,
// where a test may name another audio driver before it calls the platform.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const bool kEnvironment = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

// SDL runs threads of its own, so a death test starts a new process rather
// than fork one with threads in it.
class ThreadsafeDeathTests : public testing::Environment {
public:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

testing::Environment* const kDeathTestStyle = testing::AddGlobalTestEnvironment(new ThreadsafeDeathTests);

} // namespace

// The GL driver that SDL loads for its off-screen windows is unloaded at
// exit with allocations of its own that the leak checker cannot even name;
// the address and undefined-behaviour checks stay on.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer asks for.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

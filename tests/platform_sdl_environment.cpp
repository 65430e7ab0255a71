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
  // SDL runs threads of its own, so death tests start a new process rather
  // than fork; set both ways, whichever of gtest's initialisers runs first.
  setenv("GTEST_DEATH_TEST_STYLE", "threadsafe", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return true;
}();

} // namespace

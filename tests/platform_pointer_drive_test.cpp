// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand driven by keys and gamepads: where held directions take it over
// time, as tables of presses, releases and reads on a clock of whole
// milliseconds; the glide's distances; the buttons the controls hold; the
// stick's dead zone.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/pointer_drive.h"
#include "platform/platform.h"
#include "tests/case_names.h"

namespace {

using platform::ControlAction;
using platform::ControlId;
using platform::DriverPoint;
using platform::PointerDrive;

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint16_t L = platform::kButtonLeft;
constexpr std::uint16_t R = platform::kButtonRight;

// The controls of the tables: keys of the keyboard (device 0) and one gamepad.
struct Control {
  ControlId id;
  ControlAction action;
};
constexpr Control kRight{{0, 1}, {1, 0, 0}};
constexpr Control kLeft{{0, 2}, {-1, 0, 0}};
constexpr Control kUp{{0, 3}, {0, -1, 0}};
constexpr Control kDown{{0, 4}, {0, 1, 0}};
constexpr Control kUpRight{{0, 5}, {1, -1, 0}}; // the keypad's 9
constexpr Control kSpace{{0, 6}, {0, 0, L}};
constexpr Control kEscape{{0, 7}, {0, 0, R}};
constexpr Control kPadRight{{1, 1}, {1, 0, 0}};
constexpr Control kPadA{{1, 2}, {0, 0, L}};

TEST(Glide, ATapIsOnePixelAndAHoldCrossesTheScreenInAboutASecond) {
  // The distances of the design: one pixel at once, nothing more for the
  // length of a tap, then 40 px/s ramping up to 600 px/s over 0.6 s.
  struct Case {
    unsigned held_ms;
    double px;
  };
  constexpr Case kCases[] = {{0, 1},     {120, 1},    {200, 1},   {500, 55}, // 1 + 40 * 0.3 + 560 * 0.3^2 / 1.2
                             {800, 193}, {1000, 313}, {2000, 913}};
  for (const Case& c : kCases) EXPECT_NEAR(platform::glide_px(c.held_ms * kMs), c.px, 1e-6) << c.held_ms << " ms";
  EXPECT_LT(platform::glide_px(900 * kMs), platform::kScreenWidthPx - 1);
  EXPECT_GT(platform::glide_px(1100 * kMs), platform::kScreenWidthPx - 1);
}

TEST(Glide, NeverGoesBackNorJumps) {
  double before = platform::glide_px(0);
  for (unsigned ms = 1; ms <= 1500; ++ms) {
    const double now = platform::glide_px(ms * kMs);
    EXPECT_GE(now, before) << ms << " ms";
    EXPECT_LE(now - before, platform::kGlideFullPxPerS / 1000 + 1e-9) << ms << " ms";
    before = now;
  }
}

enum class Kind { Press, Release, ReleaseDevice, Read };

struct Step {
  unsigned at_ms;
  Kind kind;
  Control control{};
  DriverPoint at{}; // for Read: where the driver is (the mouse may have moved it), and the expected position after
  DriverPoint expected{};
};

struct Drive {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Drive& drive, std::ostream* os) { *os << drive.name; }

Step press(unsigned at_ms, Control control) { return {at_ms, Kind::Press, control}; }
Step release(unsigned at_ms, Control control) { return {at_ms, Kind::Release, control}; }
struct Expected {
  std::uint16_t x, y;
};
Step read(unsigned at_ms, DriverPoint from, Expected expected) {
  return {at_ms, Kind::Read, {}, from, {expected.x, expected.y}};
}

// Driver units: two across per screen pixel, one down.
const Drive kDrives[] = {
    {"a tap moves one pixel",
     {read(0, {100, 100}, {100, 100}), press(10, kRight), release(90, kRight), read(100, {100, 100}, {102, 100})}},
    {"taps add up exactly, whatever their length",
     {read(0, {100, 100}, {100, 100}), press(10, kRight), release(20, kRight), press(30, kRight), release(210, kRight),
      press(300, kUp), release(330, kUp), press(340, kUp), release(350, kUp), read(400, {100, 100}, {104, 98})}},
    {"the first pixel shows at the first read after the press",
     {read(0, {100, 100}, {100, 100}), press(10, kDown), read(11, {100, 100}, {100, 101}),
      read(150, {100, 101}, {100, 101})}},
    {"a held key glides, faster and faster",
     {read(0, {0, 100}, {0, 100}), press(0, kRight), read(500, {0, 100}, {110, 100}), read(800, {110, 100}, {386, 100}),
      read(1000, {386, 100}, {626, 100})}},
    {"a key held a second crosses the screen and stops at the edge",
     {read(0, {0, 0}, {0, 0}), press(0, kRight), press(0, kDown), read(1100, {0, 0}, {639, 199}),
      read(1500, {639, 199}, {639, 199}), release(1600, kRight), press(1700, kLeft), release(1750, kLeft),
      read(1800, {639, 199}, {637, 199})}},
    {"the keypad's diagonal moves both ways",
     {read(0, {100, 100}, {100, 100}), press(0, kUpRight), release(50, kUpRight), read(60, {100, 100}, {102, 99})}},
    {"a release between reads ends the glide where it was let go",
     {read(0, {0, 100}, {0, 100}), press(0, kRight), release(800, kRight), read(2000, {0, 100}, {386, 100})}},
    {"left and right together hold still, and letting one go starts the other afresh",
     {read(0, {100, 100}, {100, 100}), press(0, kRight), press(100, kLeft), read(1000, {100, 100}, {102, 100}),
      release(1000, kLeft), read(1100, {102, 100}, {104, 100})}},
    {"a key already held pressed again (the keyboard's repeat) changes nothing",
     {read(0, {0, 100}, {0, 100}), press(0, kRight), press(300, kRight), press(600, kRight),
      read(800, {0, 100}, {386, 100})}},
    {"the mouse moving the pointer meanwhile: the glide goes on from there",
     {read(0, {0, 100}, {0, 100}), press(0, kRight), read(500, {0, 100}, {110, 100}), read(800, {300, 50}, {576, 50})}},
    {"a key and a gamepad holding the same way: one let go, the other glides on",
     {read(0, {0, 100}, {0, 100}), press(0, kRight), press(100, kPadRight), release(300, kRight),
      read(800, {0, 100}, {386, 100})}},
    {"a gamepad unplugged lets go of its controls",
     {read(0, {0, 100}, {0, 100}),
      press(0, kPadRight),
      {800, Kind::ReleaseDevice, kPadRight},
      read(1500, {0, 100}, {386, 100})}},
};

class PointerDriveTable : public testing::TestWithParam<Drive> {};

TEST_P(PointerDriveTable, TheHandIsWhereTheHeldKeysTookIt) {
  PointerDrive drive;
  for (const Step& step : GetParam().steps) {
    const std::uint64_t now = step.at_ms * kMs;
    switch (step.kind) {
    case Kind::Press: drive.press(now, step.control.id, step.control.action); break;
    case Kind::Release: drive.release(now, step.control.id); break;
    case Kind::ReleaseDevice: drive.release_device(now, step.control.id.device); break;
    case Kind::Read: {
      const DriverPoint at = drive.advance(now, step.at);
      EXPECT_EQ(at.x, step.expected.x) << "read at " << step.at_ms << " ms";
      EXPECT_EQ(at.y, step.expected.y) << "read at " << step.at_ms << " ms";
      break;
    }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drives, PointerDriveTable, testing::ValuesIn(kDrives), testing_support::PrintedName{});

TEST(PointerDrive, HowOftenTheDriverIsReadDoesNotChangeWhereTheHandGoes) {
  // A program reading every millisecond, every 40 ms (the click wait) or
  // once at the end (after an animation) finds the hand at the same place.
  struct Hold {
    Control control;
    unsigned held_ms;
  };
  constexpr Hold kHolds[] = {{kRight, 700}, {kDown, 300}, {kLeft, 500}, {kUp, 150}};
  for (const unsigned gap_ms : {1u, 40u, 1650u}) {
    PointerDrive drive;
    DriverPoint at = drive.advance(0, {320, 100});
    unsigned ms = 0;
    for (const Hold& hold : kHolds) {
      drive.press(ms * kMs, hold.control.id, hold.control.action);
      for (unsigned end = ms + hold.held_ms; ms < end;) {
        ++ms;
        if (ms % gap_ms == 0) at = drive.advance(ms * kMs, at);
      }
      drive.release(ms * kMs, hold.control.id);
    }
    at = drive.advance(ms * kMs, at);
    // 137.7 px right, 9.7 down, 55 left, 1 up
    EXPECT_EQ(at.x, 485) << "reads every " << gap_ms << " ms";
    EXPECT_EQ(at.y, 108) << "reads every " << gap_ms << " ms";
  }
}

TEST(PointerDrive, ButtonsAreHeldWhileTheirControlsAre) {
  PointerDrive drive;
  struct ButtonStep {
    bool down;
    Control control;
    std::uint16_t buttons; // held after the step
  };
  constexpr ButtonStep kSteps[] = {
      {true, kSpace, L},  {true, kEscape, L | R}, // Space with Escape: both, one chord
      {false, kSpace, R}, {true, kPadA, L | R},   {false, kEscape, L}, {true, kRight, L}, {false, kPadA, 0},
  };
  for (const ButtonStep& s : kSteps) {
    if (s.down)
      drive.press(0, s.control.id, s.control.action);
    else
      drive.release(0, s.control.id);
    EXPECT_EQ(drive.buttons(), s.buttons);
  }
  drive.press(0, kPadA.id, kPadA.action);
  drive.press(0, kSpace.id, kSpace.action);
  drive.release_device(0, kPadA.id.device);
  EXPECT_EQ(drive.buttons(), L) << "Space still holds the left button";
  drive.release(0, kSpace.id);
  EXPECT_EQ(drive.buttons(), 0);
}

TEST(StickDirection, CountsAsHeldWellOverAndAsLetGoWellUnder) {
  struct Move {
    int value, direction;
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
  };
  const Case kCases[] = {
      {"resting off centre", {{0, 0}, {9'000, 0}, {-15'999, 0}}},
      {"pushed over and wavering", {{16'000, 1}, {12'000, 1}, {10'000, 1}, {9'999, 0}, {12'000, 0}}},
      {"pushed all the way", {{-32'768, -1}, {-10'000, -1}, {0, 0}, {32'767, 1}}},
      {"swung over to the other side", {{20'000, 1}, {-12'000, 0}, {-16'000, -1}, {32'767, 1}}},
  };
  for (const Case& c : kCases) {
    platform::StickDirection stick;
    for (const Move& m : c.moves) EXPECT_EQ(stick.follow(m.value), m.direction) << c.what << ": " << m.value;
  }
}

} // namespace

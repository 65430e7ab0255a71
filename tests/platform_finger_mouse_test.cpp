// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One finger as the mouse: the tap, the long press and the finger that
// travels, as streams of touch events on a clock of whole milliseconds and
// what each does to the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/finger_mouse.h"
#include "platform/platform.h"
#include "tests/case_names.h"

namespace {

using platform::FingerMouse;
using Point = FingerMouse::Point;

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint16_t L = platform::kButtonLeft;
constexpr std::uint16_t R = platform::kButtonRight;

enum class Kind { Down, Motion, Up, Look };

struct Step {
  unsigned at_ms;
  Kind kind;
  std::int64_t finger;
  Point at;
  // What it does: the hand moves to `to` (when `moves`), then `pressed`, then `released`.
  bool moves;
  Point to;
  std::uint16_t pressed;
  std::uint16_t released;
};

struct Touches {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Touches& touches, std::ostream* os) { *os << touches.name; }

constexpr Point kCup{830, 45};
constexpr Point kNearCup{838, 53}; // 11.3 points away: the finger has not travelled
constexpr Point kDie{120, 60};

// A look is a read of the driver between events.
const Touches kTouches[] = {
    {"a tap is a left click where the finger landed",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0},
      {60, Kind::Motion, 1, kNearCup, false, {}, 0, 0},
      {120, Kind::Up, 1, kNearCup, true, kCup, L, L}}},
    {"a long press is the right button, down until the finger is lifted",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0},
      {499, Kind::Look, 0, {}, false, {}, 0, 0},
      {500, Kind::Look, 0, {}, true, kCup, R, 0},
      {540, Kind::Look, 0, {}, false, {}, 0, 0},
      {900, Kind::Up, 1, kNearCup, true, kNearCup, 0, R}}},
    {"a long press lifted before anything looked is a right click",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0}, {700, Kind::Up, 1, kCup, true, kCup, R, R}}},
    {"a finger that travels only moves the hand, and never becomes the right button",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0},
      {100, Kind::Motion, 1, kDie, true, kDie, 0, 0},
      {200, Kind::Motion, 1, kCup, true, kCup, 0, 0},
      {800, Kind::Look, 0, {}, false, {}, 0, 0},
      {900, Kind::Up, 1, kCup, true, kCup, 0, 0}}},
    {"the hand follows a finger that holds the right button",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0},
      {600, Kind::Motion, 1, kDie, true, kDie, R, 0},
      {700, Kind::Up, 1, kDie, true, kDie, 0, R}}},
    {"a second finger while one is down is ignored",
     {{0, Kind::Down, 1, kCup, true, kCup, 0, 0},
      {50, Kind::Down, 2, kDie, false, {}, 0, 0},
      {80, Kind::Motion, 2, {400, 400}, false, {}, 0, 0},
      {90, Kind::Up, 2, kDie, false, {}, 0, 0},
      {100, Kind::Up, 1, kCup, true, kCup, L, L},
      {200, Kind::Down, 2, kDie, true, kDie, 0, 0},
      {250, Kind::Up, 2, kDie, true, kDie, L, L}}},
};

class FingerStream : public testing::TestWithParam<Touches> {};

TEST_P(FingerStream, DoesToTheMouseWhatThePageDoes) {
  FingerMouse finger;
  for (const Step& step : GetParam().steps) {
    const std::uint64_t now = step.at_ms * kMs;
    FingerMouse::Effect effect;
    switch (step.kind) {
    case Kind::Down: effect = finger.down(now, step.finger, step.at); break;
    case Kind::Motion: effect = finger.motion(now, step.finger, step.at); break;
    case Kind::Up: effect = finger.up(now, step.finger, step.at); break;
    case Kind::Look: effect = finger.update(now); break;
    }
    SCOPED_TRACE(testing::Message() << "at " << step.at_ms << " ms");
    EXPECT_EQ(effect.moves, step.moves);
    if (step.moves) {
      EXPECT_EQ(effect.at.x_pt, step.to.x_pt);
      EXPECT_EQ(effect.at.y_pt, step.to.y_pt);
    }
    EXPECT_EQ(effect.pressed, step.pressed);
    EXPECT_EQ(effect.released, step.released);
  }
  EXPECT_EQ(finger.buttons(), 0) << "every stream ends with the finger lifted";
}

INSTANTIATE_TEST_SUITE_P(Streams, FingerStream, testing::ValuesIn(kTouches), testing_support::PrintedName{});

TEST(FingerMouse, SaysWhenAStillFingerBecomesTheRightButton) {
  // A wait that sleeps until news must wake then.
  FingerMouse finger;
  EXPECT_EQ(finger.long_press_ns(), 0u);
  finger.down(100 * kMs, 7, kCup);
  EXPECT_EQ(finger.long_press_ns(), 100 * kMs + FingerMouse::kLongPressNs);
  finger.update(600 * kMs);
  EXPECT_EQ(finger.buttons(), R);
  EXPECT_EQ(finger.long_press_ns(), 0u) << "it is the right button already";
  finger.up(700 * kMs, 7, kCup);
  finger.down(800 * kMs, 8, kCup);
  finger.motion(850 * kMs, 8, kDie);
  EXPECT_EQ(finger.long_press_ns(), 0u) << "a finger that travelled never becomes one";
}

} // namespace

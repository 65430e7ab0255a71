// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mouse driver's rules as streams of window events and the program's
// reads, on a clock of whole milliseconds: which presses count, chords,
// the black bars and the window coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/mouse_input.h"
#include "platform/platform.h"

namespace {

using platform::DriverPoint;
using platform::MouseInput;

constexpr std::uint16_t L = platform::kButtonLeft;
constexpr std::uint16_t R = platform::kButtonRight;
constexpr std::uint16_t M = platform::kButtonMiddle;

// HandPress and HandRelease are a key's, a gamepad's or a finger's.
enum class Kind {
  Press,
  PressOffPicture,
  Release,
  ReleaseOffPicture,
  HandPress,
  HandRelease,
  Move,
  Back,
  Polled,
  Read
};

struct Step {
  unsigned at_ms;
  Kind kind;
  std::uint16_t bits; // the button, for presses and releases; real buttons for Back; expected for Read
  DriverPoint at{};   // where the event was; expected position for Read
};

struct Stream {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Stream& stream, std::ostream* os) { *os << stream.name; }

constexpr DriverPoint kCup{554, 15};
constexpr DriverPoint kDie1{80, 20};
constexpr DriverPoint kEdge{0, 100};

// The click wait reads every 40 ms; an animation leaves a long gap.
const Stream kStreams[] = {
    {"a quick click between two reads of the click wait counts",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {18, Kind::Release, L, kCup},
      {40, Kind::Read, L, kCup},
      {41, Kind::Read, 0, kCup}}},
    {"a click while the program was busy for longer is not seen",
     {{0, Kind::Read, 0, {320, 100}},
      {500, Kind::Press, L, kDie1},
      {508, Kind::Release, L, kDie1},
      {2600, Kind::Read, 0, kDie1}}},
    {"a button still held after the busy time is seen as it is",
     {{0, Kind::Read, 0, {320, 100}},
      {500, Kind::Press, L, kDie1},
      {2600, Kind::Read, L, kDie1},
      {2610, Kind::Release, L, kCup},
      {2620, Kind::Read, 0, kCup}}},
    {"a press just before the read after a busy time waits out its chord window",
     {{0, Kind::Read, 0, {320, 100}},
      {2590, Kind::Press, L, kCup},
      {2600, Kind::Read, 0, kCup},
      {2620, Kind::Read, L, kCup}}},
    {"two buttons pressed within the chord window are one read",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {25, Kind::Press, R, kCup},
      {30, Kind::Read, 0, kCup},
      {40, Kind::Read, L | R, kCup},
      {50, Kind::Release, L, kCup},
      {55, Kind::Release, R, kCup},
      {60, Kind::Read, R, kCup},
      {61, Kind::Read, 0, kCup}}},
    {"a lone press shows once its chord window is over",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {39, Kind::Read, 0, kCup},
      {40, Kind::Read, L, kCup}}},
    {"presses further apart than the window are two reads",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {50, Kind::Press, R, kCup},
      {60, Kind::Read, L, kCup},
      {61, Kind::Read, L, kCup},
      {80, Kind::Read, L | R, kCup}}},
    {"a quick press and release shows at once, without waiting for a chord",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, R, kCup},
      {15, Kind::Release, R, kCup},
      {16, Kind::Read, R, kCup},
      {17, Kind::Read, 0, kCup}}},
    {"a press on the black bars is no click, nor is its release",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::PressOffPicture, L, kEdge},
      {20, Kind::Release, L, kEdge},
      {40, Kind::Read, 0, kEdge},
      {80, Kind::Read, 0, kEdge}}},
    {"a button held on the bars does not stop a press on the picture",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::PressOffPicture, L, kEdge},
      {20, Kind::Press, R, kCup},
      {40, Kind::Read, 0, kCup},
      {60, Kind::Read, R, kCup}}},
    {"a second press just as the chord window ends is a read of its own",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {40, Kind::Press, R, kCup},
      {41, Kind::Read, L, kCup},
      {70, Kind::Read, L | R, kCup}}},
    {"a click between two reads just the waiting gap apart is a click of that wait",
     {{0, Kind::Read, 0, {320, 100}},
      {50, Kind::Press, L, kDie1},
      {58, Kind::Release, L, kDie1},
      {100, Kind::Read, L, kDie1},
      {101, Kind::Read, 0, kDie1}}},
    {"a press on the picture released on the bars ends at the edge",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kDie1},
      {20, Kind::Release, L, kEdge},
      {40, Kind::Read, L, kDie1},
      {41, Kind::Read, 0, kEdge}}},
    {"a release missed while the window was away is made good when it is back",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {50, Kind::Read, L, kCup},
      {60, Kind::Read, L, kCup},
      {500, Kind::Back, 0, {}},
      {510, Kind::Read, 0, kCup}}},
    {"the next click after coming back counts although the window system swallowed its press",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {50, Kind::Read, L, kCup},
      {500, Kind::Back, 0, {}},
      {510, Kind::Read, 0, kCup},
      {560, Kind::Release, L, kDie1}, // its press never came
      {570, Kind::Read, L, kDie1},
      {571, Kind::Read, 0, kDie1}}},
    {"after coming back, a release on the bars whose press was swallowed is no click",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {50, Kind::Read, L, kCup},
      {500, Kind::Back, 0, {}},
      {510, Kind::Read, 0, kCup},
      {560, Kind::ReleaseOffPicture, L, kEdge}, // its press never came
      {570, Kind::Read, 0, kEdge},
      {571, Kind::Read, 0, kEdge}}},
    {"a button really still held when the window is back stays held",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kCup},
      {50, Kind::Read, L, kCup},
      {60, Kind::Back, L, {}},
      {70, Kind::Read, L, kCup}}},
    {"moves after a click show once the click is read",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, M, kCup},
      {12, Kind::Release, M, kCup},
      {14, Kind::Move, 0, {639, 199}},
      {40, Kind::Read, M, kCup},
      {41, Kind::Read, 0, kCup},
      {42, Kind::Read, 0, {639, 199}}}},
    {"a quick click after a long sleep of a busy poll counts: the program read all along",
     {{0, Kind::Read, 0, {320, 100}},
      {5000, Kind::Polled, 0, {}},
      {5000, Kind::Press, L, kCup},
      {5000, Kind::Release, L, kCup},
      {5001, Kind::Read, L, kCup},
      {5002, Kind::Read, 0, kCup}}},
    // One button set from every device: each holds its own.
    {"a mouse button let go while Space holds the left button leaves it down",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::HandPress, L, kCup},
      {50, Kind::Read, L, kCup},
      {60, Kind::Press, L, kCup},
      {70, Kind::Read, L, kCup},
      {80, Kind::Release, L, kCup},
      {90, Kind::Read, L, kCup},
      {130, Kind::Read, L, kCup},
      {140, Kind::HandRelease, L, kCup},
      {150, Kind::Read, 0, kCup}}},
    {"a key let go while the mouse holds its button leaves it down",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::Press, L, kDie1},
      {50, Kind::Read, L, kDie1},
      {60, Kind::HandPress, L, kDie1},
      {70, Kind::HandRelease, L, kDie1},
      {80, Kind::Read, L, kDie1},
      {90, Kind::Release, L, kDie1},
      {100, Kind::Read, 0, kDie1}}},
    {"a key and the mouse on two buttons together are one chord, and come up each",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::HandPress, R, kCup},
      {20, Kind::Press, L, kCup},
      {50, Kind::Read, L | R, kCup},
      {60, Kind::HandRelease, R, kCup},
      {70, Kind::Read, L, kCup},
      {80, Kind::Release, L, kCup},
      {90, Kind::Read, 0, kCup}}},
    {"the window coming back lets go of the mouse's buttons, not of a key still down",
     {{0, Kind::Read, 0, {320, 100}},
      {10, Kind::HandPress, L, kCup},
      {50, Kind::Read, L, kCup},
      {60, Kind::Press, R, kCup},
      {100, Kind::Read, L | R, kCup},
      {500, Kind::Back, 0, {}},
      {510, Kind::Read, L, kCup}}},
};

class MouseStream : public testing::TestWithParam<Stream> {};

TEST_P(MouseStream, ReadsAreAsAPlayerExpects) {
  MouseInput input;
  constexpr std::uint64_t kMs = MouseInput::kMs;
  input.reset(0, {320, 100}, 0);
  for (const Step& step : GetParam().steps) {
    const std::uint64_t now = step.at_ms * kMs;
    switch (step.kind) {
    case Kind::Press: input.press(now, step.bits, step.at, true); break;
    case Kind::PressOffPicture: input.press(now, step.bits, step.at, false); break;
    case Kind::Release: input.release(now, step.bits, step.at); break;
    case Kind::HandPress: input.press(now, step.bits, step.at, true, MouseInput::Source::kHand); break;
    case Kind::HandRelease: input.release(now, step.bits, step.at, true, MouseInput::Source::kHand); break;
    case Kind::ReleaseOffPicture: input.release(now, step.bits, step.at, false); break;
    case Kind::Move: input.move(step.at); break;
    case Kind::Back: input.reconcile(now, step.bits); break;
    case Kind::Polled: input.polled_until(now); break;
    case Kind::Read: {
      const MouseInput::Read read = input.read(now);
      EXPECT_EQ(read.buttons, step.bits) << "read at " << step.at_ms << " ms";
      EXPECT_EQ(read.at.x, step.at.x) << "read at " << step.at_ms << " ms";
      EXPECT_EQ(read.at.y, step.at.y) << "read at " << step.at_ms << " ms";
      break;
    }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, MouseStream, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<Stream>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                             else if (*c == ' ')
                               name += '_';
                           return name;
                         });

TEST(MouseInput, ABusyPollKnowsWhenALonePressBecomesNews) {
  MouseInput input;
  constexpr std::uint64_t kMs = MouseInput::kMs;
  input.reset(0, {320, 100}, 0);
  input.press(10 * kMs, L, kCup, true);
  EXPECT_FALSE(input.news(20 * kMs));
  EXPECT_EQ(input.next_visible_ns(), 10 * kMs + MouseInput::kChordWindowNs);
  EXPECT_TRUE(input.news(10 * kMs + MouseInput::kChordWindowNs));
  input.release(15 * kMs, L, kCup);
  EXPECT_TRUE(input.news(16 * kMs)) << "a release makes the press visible at once";
  EXPECT_EQ(input.next_visible_ns(), 0u);
}

TEST(MouseInput, AReadRepeatsTheLastOneUntilTheMouseBringsSomethingNew) {
  constexpr std::uint64_t kMs = MouseInput::kMs;
  struct Case {
    const char* what;
    void (*after_read)(MouseInput&); // at 10 ms, after a read at 5 ms
    bool repeats;                    // asked at 20 ms
  };
  const Case kCases[] = {
      {"nothing", [](MouseInput&) {}, true},
      {"a move", [](MouseInput& in) { in.move(kDie1); }, false},
      {"a move across alone",
       [](MouseInput& in) {
         in.move({kCup.x - 1, kCup.y});
       },
       false},
      {"a move down alone",
       [](MouseInput& in) {
         in.move({kCup.x, kCup.y + 1});
       },
       false},
      {"a move and back",
       [](MouseInput& in) {
         in.move(kDie1);
         in.move(kCup);
       },
       true},
      {"a click",
       [](MouseInput& in) {
         in.press(10 * kMs, L, kCup, true);
         in.release(12 * kMs, L, kCup);
       },
       false},
      {"a lone press, not yet shown", [](MouseInput& in) { in.press(10 * kMs, L, kCup, true); }, true},
      {"a press off the picture", [](MouseInput& in) { in.press(10 * kMs, L, kCup, false); }, true},
      {"the program set the position", [](MouseInput& in) { in.set_position(kEdge); }, false},
  };
  for (const Case& c : kCases) {
    MouseInput input;
    input.reset(0, kCup, 0);
    input.read(5 * kMs);
    c.after_read(input);
    EXPECT_EQ(input.read_would_repeat(20 * kMs), c.repeats) << c.what;
  }
}

TEST(MouseInput, AProgramThatStopsReadingGetsNoBacklog) {
  MouseInput input;
  constexpr std::uint64_t kMs = MouseInput::kMs;
  input.reset(0, {320, 100}, 0);
  for (unsigned i = 0; i < 40; ++i) {
    input.press((1 + 2 * i) * kMs, i % 2 ? R : L, kCup, true);
    input.release((2 + 2 * i) * kMs, i % 2 ? R : L, kCup);
  }
  unsigned reads_with_buttons = 0;
  for (unsigned i = 0; i < 40; ++i)
    if (input.read(90 * kMs + i * kMs).buttons != 0) ++reads_with_buttons;
  EXPECT_EQ(reads_with_buttons, MouseInput::kMaxPending / 2) << "only the latest presses and releases are kept";
}

} // namespace

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mouse driver of the SDL platform, fed by window events: positions
// through the image rectangle, quick clicks between two reads, chords and
// the black bars. (The rules themselves are tested as event streams in
// platform_mouse_input_test.cpp.)
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

using platform::kButtonLeft;
using platform::kButtonMiddle;
using platform::kButtonRight;

class SdlMouse : public testing::Test {
protected:
  void SetUp() override {
    platform::set_video_mode(platform::kGraphicsMode);
    sdl_testing::set_window_size(960, 720);
    ASSERT_EQ(platform::mouse_reset(), platform::kMouseDriverPresent);
  }
  void TearDown() override { sdl_testing::set_window_size(960, 720); }

  static void expect_read(std::uint16_t buttons, std::uint16_t x, std::uint16_t y) {
    const platform::MouseDriverState s = platform::mouse_state();
    EXPECT_EQ(s.buttons, buttons);
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
  }
};

TEST_F(SdlMouse, TheDriverAnswersAndStartsInTheMiddle) {
  EXPECT_TRUE(platform::mouse_vector_installed());
  expect_read(0, 320, 100);
}

TEST_F(SdlMouse, AQuickClickBetweenTwoReadsIsSeenDownThenUp) {
  // Press and release both arrive before the next read, as from a person's
  // quick click or xdotool's 8 ms one: the next read sees the button down
  // where it went down, the one after sees it up where it came up.
  for (std::uint16_t button : {kButtonLeft, kButtonRight, kButtonMiddle}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    sdl_testing::inject_mouse_button(button, true, 300, 150);
    sdl_testing::inject_mouse_button(button, false, 330, 160);
    expect_read(button, 200, 41); // 960 x 720: 1.5 points per driver unit across, 3.6 down
    expect_read(0, 220, 44);
    expect_read(0, 220, 44);
  }
}

TEST_F(SdlMouse, MovesAfterAClickShowOnceTheClickIsRead) {
  sdl_testing::inject_mouse_button(kButtonLeft, true, 0, 0);
  sdl_testing::inject_mouse_button(kButtonLeft, false, 0, 0);
  sdl_testing::inject_mouse_motion(959, 719);
  expect_read(kButtonLeft, 0, 0);
  expect_read(0, 0, 0);
  expect_read(0, 639, 199);
}

TEST_F(SdlMouse, TwoButtonsPressedTogetherAreOneRead) {
  sdl_testing::inject_mouse_button(kButtonLeft, true, 480, 360);
  sdl_testing::inject_mouse_button(kButtonRight, true, 480, 360);
  sdl_testing::inject_mouse_button(kButtonLeft, false, 480, 360);
  sdl_testing::inject_mouse_button(kButtonRight, false, 480, 360);
  expect_read(kButtonLeft | kButtonRight, 320, 100);
  expect_read(kButtonRight, 320, 100);
  expect_read(0, 320, 100);
}

TEST_F(SdlMouse, APressOnALetterboxBarIsNoClickButADragOutEndsOnTheEdge) {
  sdl_testing::set_window_size(1280, 720); // the image: 960 x 720 from x = 160
  sdl_testing::inject_mouse_button(kButtonLeft, true, 20, 360);
  sdl_testing::inject_mouse_button(kButtonLeft, false, 20, 360);
  expect_read(0, 0, 100); // the hand waits at the edge
  sdl_testing::inject_mouse_button(kButtonLeft, true, 640, 360);
  sdl_testing::inject_mouse_button(kButtonLeft, false, 1270, 719);
  expect_read(kButtonLeft, 320, 100);
  expect_read(0, 639, 199);
  sdl_testing::inject_mouse_motion(160 + 480, 360);
  expect_read(0, 320, 100);
}

TEST_F(SdlMouse, TheSystemPointerHidesOverTheImageOnly) {
  sdl_testing::set_window_size(1280, 720);
  struct Case {
    int x_pt, y_pt;
    bool hidden;
  };
  constexpr Case kCases[] = {{640, 360, true}, {20, 360, false}, {160, 0, true}, {1119, 719, true}, {1120, 719, false}};
  for (const Case& c : kCases) {
    sdl_testing::inject_mouse_motion(c.x_pt, c.y_pt);
    platform::mouse_state();
    EXPECT_EQ(sdl_testing::system_pointer_hidden(), c.hidden) << c.x_pt << ", " << c.y_pt;
  }
}

TEST_F(SdlMouse, ASetPositionHoldsUntilThePointerMoves) {
  platform::mouse_set_position(0, 0);
  expect_read(0, 0, 0);
  expect_read(0, 0, 0);
  sdl_testing::inject_mouse_motion(480, 360);
  expect_read(0, 320, 100);
}

TEST_F(SdlMouse, TheDriversOwnPointerShowsOnlyWhenAskedAndFollowsTheMouse) {
  // The driver draws its pointer over the image when shown; the game,
  // which draws its own hand, leaves it hidden, and then moves change
  // nothing on the window. (A read may present a change that is due, so
  // a change shows as a presentation or as a picture out of date.)
  const auto move_and_read = [](int x, int y) {
    sdl_testing::present_now();
    const std::uint64_t before = sdl_testing::presentations();
    sdl_testing::inject_mouse_motion(x, y);
    platform::mouse_state();
    return sdl_testing::presentations() > before || !sdl_testing::picture_up_to_date();
  };
  EXPECT_FALSE(move_and_read(100, 100)) << "hidden after the reset";

  platform::mouse_show_pointer();
  EXPECT_FALSE(sdl_testing::picture_up_to_date());
  EXPECT_TRUE(move_and_read(400, 300)) << "the shown pointer moved";

  // Hides nest, as with the DOS driver: two hides need two shows.
  platform::mouse_hide_pointer();
  platform::mouse_hide_pointer();
  platform::mouse_show_pointer();
  EXPECT_FALSE(move_and_read(10, 10)) << "still hidden";
  platform::mouse_show_pointer();
  EXPECT_TRUE(move_and_read(20, 20)) << "shown again after as many shows as hides";

  // Shows do not nest: a shown pointer stays shown, and one hide hides it.
  platform::mouse_show_pointer();
  platform::mouse_show_pointer();
  platform::mouse_hide_pointer();
  EXPECT_FALSE(move_and_read(30, 30)) << "one hide after extra shows";
}

} // namespace

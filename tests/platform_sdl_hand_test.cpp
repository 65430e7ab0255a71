// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand driven without a mouse in the SDL platform: key events and a
// gamepad of SDL's virtual joystick driver move the driver's pointer and
// press its buttons, read as the program reads the mouse. (The motion and
// the finger's rule are tested as tables in platform_pointer_drive_test.cpp
// and platform_finger_mouse_test.cpp.)
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

using platform::kButtonLeft;
using platform::kButtonRight;
using sdl_testing::GamepadButton;
using sdl_testing::Key;

class SdlHand : public testing::Test {
protected:
  void SetUp() override {
    platform::set_video_mode(platform::kGraphicsMode);
    sdl_testing::set_window_size(960, 720);
    ASSERT_EQ(platform::mouse_reset(), platform::kMouseDriverPresent);
    platform::mouse_set_position(320, 100);
  }

  static void tap(Key key) {
    sdl_testing::inject_key_event(key, true);
    sdl_testing::inject_key_event(key, false);
  }
  // Reads until the buttons are up again; what the first read saw.
  static platform::MouseDriverState click_read() {
    const platform::MouseDriverState first = platform::mouse_state();
    for (int i = 0; i < 10 && platform::mouse_state().buttons != 0; ++i) {
    }
    return first;
  }
  // A lone press shows once its chord window is over: the first reads may
  // come before.
  static std::uint16_t buttons_pressed() {
    std::uint16_t buttons = 0;
    for (int i = 0; i < 10 && buttons == 0; ++i) buttons = platform::mouse_state().buttons;
    return buttons;
  }
};

TEST_F(SdlHand, ATapOfAnArrowMovesTheHandOnePixel) {
  struct Case {
    Key key;
    int dx, dy; // driver units: two across per pixel
  };
  constexpr Case kCases[] = {
      {Key::Right, 2, 0}, {Key::Left, -2, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}, {Key::KeypadUpRight, 2, -1}};
  for (const Case& c : kCases) {
    platform::mouse_set_position(320, 100);
    tap(c.key);
    const platform::MouseDriverState s = platform::mouse_state();
    EXPECT_EQ(s.x, 320 + c.dx) << static_cast<int>(c.key);
    EXPECT_EQ(s.y, 100 + c.dy) << static_cast<int>(c.key);
    EXPECT_EQ(s.buttons, 0);
  }
}

TEST_F(SdlHand, AHeldArrowGlidesWhileTheProgramWaitsAndTheKeyboardsRepeatChangesNothing) {
  sdl_testing::inject_key_event(Key::Right, true);
  EXPECT_GE(platform::mouse_state().x, 322) << "the first pixel at once";
  // However long the wait really took, it took at least this long: the
  // glide has gone at least as far as it goes in 400 ms (25 pixels).
  platform::delay_ms(400);
  sdl_testing::inject_key_event(Key::Right, true, true);
  const std::uint16_t later = platform::mouse_state().x;
  EXPECT_GE(later, 320 + 2 * 25);
  sdl_testing::inject_key_event(Key::Right, false);
  const std::uint16_t let_go = platform::mouse_state().x;
  platform::delay_ms(100);
  EXPECT_EQ(platform::mouse_state().x, let_go) << "the hand stops when the key is let go";
}

// Where the keyboard repeats no key, no event comes while one is held: a
// held arrow still glides while the program reads the mouse back to back
// (a busy poll, as the wait for a button's release is), each read taking
// the hand to where the time held says.
TEST_F(SdlHand, AHeldArrowGlidesThroughABusyPollWithoutRepeats) {
  sdl_testing::inject_key_event(Key::Right, true);
  const std::uint64_t pressed_ns = sdl_testing::clock_ns();
  std::uint16_t x = platform::mouse_state().x;
  while (sdl_testing::clock_ns() - pressed_ns < 400'000'000u) x = platform::mouse_state().x;
  EXPECT_GE(x, 320 + 2 * 25) << "the glide of at least 400 ms";
  sdl_testing::inject_key_event(Key::Right, false);
}

TEST_F(SdlHand, SpaceAndReturnAreTheLeftButtonAndEscapeTheRight) {
  struct Case {
    Key key;
    std::uint16_t buttons;
  };
  constexpr Case kCases[] = {{Key::Space, kButtonLeft}, {Key::Return, kButtonLeft}, {Key::Escape, kButtonRight}};
  for (const Case& c : kCases) {
    tap(c.key);
    const platform::MouseDriverState s = click_read();
    EXPECT_EQ(s.buttons, c.buttons) << static_cast<int>(c.key);
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(platform::mouse_state().buttons, 0);
  }
}

TEST_F(SdlHand, AHeldKeyIsAHeldButtonAndSpaceWithEscapeIsOneChord) {
  sdl_testing::inject_key_event(Key::Space, true);
  sdl_testing::inject_key_event(Key::Escape, true);
  EXPECT_EQ(buttons_pressed(), kButtonLeft | kButtonRight);
  platform::delay_ms(150);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonLeft | kButtonRight) << "held as long as the keys are";
  sdl_testing::inject_key_event(Key::Space, false);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonRight);
  sdl_testing::inject_key_event(Key::Escape, false);
  EXPECT_EQ(platform::mouse_state().buttons, 0);
}

TEST_F(SdlHand, AMouseButtonLetGoWhileSpaceIsDownLeavesTheLeftButtonHeld) {
  sdl_testing::inject_key_event(Key::Space, true);
  EXPECT_EQ(buttons_pressed(), kButtonLeft);
  sdl_testing::inject_mouse_button(kButtonLeft, true, 480, 360);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonLeft);
  sdl_testing::inject_mouse_button(kButtonLeft, false, 480, 360);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonLeft) << "the mouse let go of Space's button";
  platform::delay_ms(50);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonLeft);
  sdl_testing::inject_key_event(Key::Space, false);
  EXPECT_EQ(platform::mouse_state().buttons, 0);
}

TEST_F(SdlHand, KeysThatNameAPlaceTakeTheHandThereAndClick) {
  // A table as the game gives one: die 1 on the table, the cup, two boxes.
  constexpr platform::Place kPlaces[] = {
      {platform::PlaceKind::kDie, 1, 32, 48, 14, 27},
      {platform::PlaceKind::kCup, 0, 256, 298, 0, 31},
      {platform::PlaceKind::kOpenBox, 0, 110, 133, 38, 45},
      {platform::PlaceKind::kOpenBox, 0, 110, 133, 173, 180},
  };
  platform::set_places(kPlaces, static_cast<int>(std::size(kPlaces)));
  struct Case {
    Key key;
    std::uint16_t buttons;
    int x, y; // screen pixels
  };
  constexpr Case kCases[] = {
      {Key::R, kButtonLeft, 277, 15}, {Key::One, kButtonLeft, 40, 20}, {Key::Tab, 0, 121, 41},
      {Key::Tab, 0, 121, 176},        {Key::ShiftTab, 0, 121, 41},
  };
  for (const Case& c : kCases) {
    tap(c.key);
    const platform::MouseDriverState s = c.buttons != 0 ? click_read() : platform::mouse_state();
    EXPECT_EQ(s.buttons, c.buttons) << static_cast<int>(c.key);
    EXPECT_EQ(s.x, 2 * c.x) << static_cast<int>(c.key);
    EXPECT_EQ(s.y, c.y) << static_cast<int>(c.key);
  }
  platform::set_places(kPlaces + 1, 1); // die 1 back in the cup: 1 is no key now
  platform::mouse_set_position(320, 100);
  tap(Key::One);
  const platform::MouseDriverState s = click_read();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 100);
  platform::set_places(nullptr, 0);
}

// Which place each key names, one row a key: with every place in the
// table, the hand lands on that one and the left button is held there.
TEST_F(SdlHand, EachKeyOfAPlaceGoesToItsOwnPlace) {
  using platform::PlaceKind;
  constexpr platform::Place kPlaces[] = {
      {PlaceKind::kDie, 1, 32, 48, 14, 27},
      {PlaceKind::kDie, 2, 64, 80, 14, 27},
      {PlaceKind::kDie, 3, 96, 112, 14, 27},
      {PlaceKind::kDie, 4, 128, 144, 14, 27},
      {PlaceKind::kDie, 5, 160, 176, 14, 27},
      {PlaceKind::kCup, 0, 256, 298, 0, 31},
      {PlaceKind::kAboutButton, 0, 256, 299, 62, 74},
      {PlaceKind::kNewGameButton, 0, 256, 299, 92, 104},
      {PlaceKind::kHelpButton, 0, 256, 299, 122, 134},
      {PlaceKind::kExitButton, 0, 256, 299, 152, 164},
  };
  struct Case {
    const char* key; // SDL's name of it
    PlaceKind kind;
    int number; // a die's
  };
  constexpr Case kCases[] = {
      {"1", PlaceKind::kDie, 1},         {"2", PlaceKind::kDie, 2},         {"3", PlaceKind::kDie, 3},
      {"4", PlaceKind::kDie, 4},         {"5", PlaceKind::kDie, 5},         {"R", PlaceKind::kCup, 0},
      {"F1", PlaceKind::kHelpButton, 0}, {"A", PlaceKind::kAboutButton, 0}, {"N", PlaceKind::kNewGameButton, 0},
      {"Q", PlaceKind::kExitButton, 0},
  };
  platform::set_places(kPlaces, static_cast<int>(std::size(kPlaces)));
  for (const Case& c : kCases) {
    platform::mouse_set_position(320, 100);
    sdl_testing::inject_named_key(c.key, true);
    sdl_testing::inject_named_key(c.key, false);
    const platform::MouseDriverState s = click_read();
    const int x = s.x / 2, y = s.y;
    const platform::Place* landed = nullptr;
    for (const platform::Place& p : kPlaces)
      if (x >= p.x_from && x <= p.x_to && y >= p.y_from && y <= p.y_to) landed = &p;
    ASSERT_NE(landed, nullptr) << "key " << c.key << " took the hand to no place";
    EXPECT_EQ(landed->kind, c.kind) << "key " << c.key;
    EXPECT_EQ(landed->number, c.number) << "key " << c.key;
    EXPECT_EQ(s.buttons, kButtonLeft) << "key " << c.key;
  }
  platform::set_places(nullptr, 0);
}

TEST_F(SdlHand, AKeyClickWhileTheProgramWasBusyIsNotSeenButTheHandStillMoved) {
  platform::mouse_state();
  tap(Key::Space);
  tap(Key::Down);
  platform::delay_ms(300); // busy: an animation
  const platform::MouseDriverState s = platform::mouse_state();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.y, 101);
}

TEST_F(SdlHand, AGamepadPluggedInWhileTheGameRunsPressesMovesAndGoesStraightToPlaces) {
  if (!sdl_testing::plug_virtual_gamepad()) GTEST_SKIP() << "SDL has no virtual joysticks here";
  platform::mouse_state(); // the platform sees it come and opens it

  sdl_testing::press_gamepad_button(GamepadButton::A, true);
  sdl_testing::press_gamepad_button(GamepadButton::A, false);
  EXPECT_EQ(click_read().buttons, kButtonLeft) << "A";
  sdl_testing::press_gamepad_button(GamepadButton::B, true);
  sdl_testing::press_gamepad_button(GamepadButton::B, false);
  EXPECT_EQ(click_read().buttons, kButtonRight) << "B";
  sdl_testing::press_gamepad_button(GamepadButton::A, true);
  sdl_testing::press_gamepad_button(GamepadButton::B, true);
  EXPECT_EQ(buttons_pressed(), kButtonLeft | kButtonRight) << "A with B: one chord";
  sdl_testing::press_gamepad_button(GamepadButton::A, false);
  sdl_testing::press_gamepad_button(GamepadButton::B, false);
  EXPECT_EQ(click_read().buttons, kButtonRight);
  EXPECT_EQ(platform::mouse_state().buttons, 0);

  platform::mouse_set_position(320, 100);
  sdl_testing::tilt_gamepad_stick(3'000, 0); // resting a little off centre
  EXPECT_EQ(platform::mouse_state().x, 320);
  sdl_testing::tilt_gamepad_stick(30'000, 20'000);
  platform::MouseDriverState s = platform::mouse_state();
  EXPECT_GE(s.x, 322);
  EXPECT_GE(s.y, 101);
  platform::delay_ms(400);
  s = platform::mouse_state();
  EXPECT_GE(s.x, 320 + 2 * 25);
  EXPECT_GE(s.y, 100 + 25);
  sdl_testing::tilt_gamepad_stick(0, 0);
  const platform::MouseDriverState let_go = platform::mouse_state();
  platform::delay_ms(100);
  EXPECT_EQ(platform::mouse_state().x, let_go.x) << "the stick let go holds the hand still";

  sdl_testing::press_gamepad_button(GamepadButton::DpadLeft, true);
  sdl_testing::press_gamepad_button(GamepadButton::DpadLeft, false);
  EXPECT_EQ(platform::mouse_state().x, let_go.x - 2) << "the d-pad taps as the arrows do";

  // X rolls: the hand to the cup, and a click; the right shoulder button
  // takes it on to the next place of the turn, the first box; Back clicks
  // Exit.
  constexpr platform::Place kPlaces[] = {{platform::PlaceKind::kCup, 0, 256, 298, 0, 31},
                                         {platform::PlaceKind::kOpenBox, 0, 110, 133, 38, 45},
                                         {platform::PlaceKind::kExitButton, 0, 256, 299, 152, 164}};
  platform::set_places(kPlaces, 3);
  sdl_testing::press_gamepad_button(GamepadButton::X, true);
  sdl_testing::press_gamepad_button(GamepadButton::X, false);
  s = click_read();
  EXPECT_EQ(s.buttons, kButtonLeft) << "X";
  EXPECT_EQ(s.x, 2 * 277);
  EXPECT_EQ(s.y, 15);
  sdl_testing::press_gamepad_button(GamepadButton::RightShoulder, true);
  sdl_testing::press_gamepad_button(GamepadButton::RightShoulder, false);
  s = platform::mouse_state();
  EXPECT_EQ(s.buttons, 0) << "the shoulder button clicked";
  EXPECT_EQ(s.x, 2 * 121);
  EXPECT_EQ(s.y, 41);
  sdl_testing::press_gamepad_button(GamepadButton::Back, true);
  sdl_testing::press_gamepad_button(GamepadButton::Back, false);
  s = click_read();
  EXPECT_EQ(s.buttons, kButtonLeft) << "Back";
  EXPECT_EQ(s.y, 158) << "Back";
  // On the player-count panel B clicks outside its die, as Escape does.
  constexpr platform::Place kCountPanel[] = {{platform::PlaceKind::kCountDie, 0, 143, 175, 89, 104},
                                             {platform::PlaceKind::kPanelOutside, 0, 200, 200, 113, 113}};
  platform::set_places(kCountPanel, 2);
  sdl_testing::press_gamepad_button(GamepadButton::B, true);
  sdl_testing::press_gamepad_button(GamepadButton::B, false);
  s = click_read();
  EXPECT_EQ(s.buttons, kButtonLeft) << "B on the player-count panel";
  EXPECT_EQ(s.x, 2 * 200);
  EXPECT_EQ(s.y, 113);
  platform::set_places(nullptr, 0);

  sdl_testing::press_gamepad_button(GamepadButton::A, true);
  EXPECT_EQ(buttons_pressed(), kButtonLeft);
  sdl_testing::unplug_virtual_gamepad();
  EXPECT_EQ(platform::mouse_state().buttons, 0) << "a gamepad pulled out lets go of A";
}

TEST_F(SdlHand, AFingerTapIsALeftClickWhereItLandsAndAStillFingerTheRightButton) {
  using sdl_testing::Finger;
  // 960 x 720 points: 1.5 across per driver unit, 3.6 down.
  sdl_testing::inject_finger(Finger::Down, 300, 150);
  sdl_testing::inject_finger(Finger::Motion, 306, 156); // a finger's wobble
  sdl_testing::inject_finger(Finger::Up, 306, 156);
  platform::MouseDriverState s = click_read();
  EXPECT_EQ(s.buttons, kButtonLeft);
  EXPECT_EQ(s.x, 200);
  EXPECT_EQ(s.y, 41);

  sdl_testing::inject_finger(Finger::Down, 480, 360);
  platform::delay_ms(600); // at least that long: more than half a second
  s = platform::mouse_state();
  EXPECT_EQ(buttons_pressed(), kButtonRight);
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 100);
  sdl_testing::inject_finger(Finger::Up, 480, 360);
  EXPECT_EQ(platform::mouse_state().buttons, 0);

  // SDL's own mouse events made of the touches are not clicks besides.
  sdl_testing::inject_touch_mouse_button(true, 30, 30);
  sdl_testing::inject_touch_mouse_button(false, 30, 30);
  s = platform::mouse_state();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x, 320);
}

} // namespace

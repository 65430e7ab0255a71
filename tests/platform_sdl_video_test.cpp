// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL platform's screen, colour table, status register, presentation,
// key wait (a key or a click) and program end, on SDL's off-screen driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/common.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"
#include "tests/case_names.h"

namespace {

using namespace std::chrono_literals;

class SdlVideo : public testing::Test {
protected:
  void SetUp() override { platform::set_video_mode(platform::kGraphicsMode); }
};

// The mode, the colour table and the status register as both platforms
// keep them: platform_contract_test.cpp.

TEST_F(SdlVideo, OtherModesHideTheWindowAndTheGraphicsModeShowsItAgain) {
  EXPECT_TRUE(sdl_testing::window_shown());
  platform::set_video_mode(platform::kTextMode);
  EXPECT_FALSE(sdl_testing::window_shown());
  platform::set_video_mode(platform::kGraphicsMode);
  EXPECT_TRUE(sdl_testing::window_shown());
}

TEST_F(SdlVideo, WhatWasDrawnIsPresentedAtTheNextWaitAndNothingElse) {
  // Waits of 300 ms leave room for a presentation even by software.
  platform::delay_ms(300);
  ASSERT_TRUE(sdl_testing::picture_up_to_date());
  const std::uint64_t before = sdl_testing::presentations();
  platform::delay_ms(300);
  EXPECT_EQ(sdl_testing::presentations(), before) << "nothing changed, nothing presented";

  platform::framebuffer()[12345] = 77;
  EXPECT_FALSE(sdl_testing::picture_up_to_date());
  platform::delay_ms(300);
  EXPECT_TRUE(sdl_testing::picture_up_to_date());
  EXPECT_EQ(sdl_testing::presentations(), before + 1);

  const std::uint8_t colour[3] = {10, 20, 30};
  platform::set_palette_entry(77, colour);
  EXPECT_FALSE(sdl_testing::picture_up_to_date());
  platform::delay_ms(300);
  EXPECT_TRUE(sdl_testing::picture_up_to_date());

  // A lone mouse read or a status poll shows nothing the program has not
  // settled on (the click wait reads between hiding the hand and showing
  // it again); a busy poll of the mouse is a wait, and presents.
  std::this_thread::sleep_for(std::chrono::nanoseconds(sdl_testing::refresh_interval_ns()));
  const std::uint64_t settled = sdl_testing::presentations();
  platform::framebuffer()[12345] = 78;
  platform::mouse_state();
  platform::display_status();
  EXPECT_EQ(sdl_testing::presentations(), settled) << "a picture caught in the middle of drawing was shown";
  platform::mouse_state();
  platform::mouse_state();
  EXPECT_TRUE(sdl_testing::picture_up_to_date());
}

TEST_F(SdlVideo, PresentsAtMostOncePerRefreshAndTheLastChangeToo) {
  platform::delay_ms(40);
  const std::uint64_t before = sdl_testing::presentations();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) {
    platform::framebuffer()[i] = static_cast<std::uint8_t>(i + 1);
    platform::delay_ms(1);
  }
  const auto elapsed_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  const std::uint64_t presented = sdl_testing::presentations() - before;
  EXPECT_LE(presented, static_cast<std::uint64_t>(elapsed_ns.count()) / sdl_testing::refresh_interval_ns() + 1);
  // The last change is presented at a later wait with room for it.
  platform::delay_ms(300);
  EXPECT_TRUE(sdl_testing::picture_up_to_date());
}

// ---- The end of the program ------------------------------------------------

void open_window() { platform::set_video_mode(platform::kGraphicsMode); }

// Closing the window ends the program with 0 in whatever wait it comes,
// except the key wait of a fatal message: that ends, and its caller ends
// the program with the message's code. A case that goes on past the close
// exits with 7.
struct CloseCase {
  const char* name;
  void (*wait)();
  int exit_code;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const CloseCase kCloseCases[] = {
    {"a delay",
     [] {
       platform::delay_ms(60'000);
       std::exit(7);
     },
     0},
    {"a mouse poll",
     [] {
       for (int i = 0; i < 60'000; ++i) platform::mouse_state();
       std::exit(7);
     },
     0},
    {"a status poll",
     [] {
       for (int i = 0; i < 1'000'000; ++i) platform::display_status();
       std::exit(7);
     },
     0},
    {"the key wait",
     [] {
       platform::wait_key();
       platform::end_program(3);
     },
     3},
};

class SdlClosingTheWindow : public testing::TestWithParam<CloseCase> {};

TEST_P(SdlClosingTheWindow, EndsTheProgramWithItsCode) {
  const CloseCase& c = GetParam();
  EXPECT_EXIT(
      {
        open_window();
        sdl_testing::assume_keyboard(true);
        std::this_thread::sleep_for(5ms);
        sdl_testing::inject_quit();
        c.wait();
      },
      testing::ExitedWithCode(c.exit_code), "");
}

INSTANTIATE_TEST_SUITE_P(During, SdlClosingTheWindow, testing::ValuesIn(kCloseCases), testing_support::PrintedName());

// What ends the key wait of a fatal message: a key, or a click of any
// button, since the game is played with the mouse alone; a modifier key
// alone does not.
struct KeyWaitEnd {
  const char* name;
  void (*press)();
};

void PrintTo(const KeyWaitEnd& e, std::ostream* os) { *os << e.name; }

const KeyWaitEnd kKeyWaitEnds[] = {
    {"a key", [] { sdl_testing::inject_key(); }},
    {"a left click",
     [] {
       sdl_testing::inject_mouse_button(platform::kButtonLeft, true, 100, 100);
       sdl_testing::inject_mouse_button(platform::kButtonLeft, false, 100, 100);
     }},
    {"a right click",
     [] {
       sdl_testing::inject_mouse_button(platform::kButtonRight, true, 10, 10);
       sdl_testing::inject_mouse_button(platform::kButtonRight, false, 10, 10);
     }},
};

class SdlKeyWait : public testing::TestWithParam<KeyWaitEnd> {};

TEST_P(SdlKeyWait, EndsOnThisButNotOnAModifierKeyAlone) {
  open_window();
  sdl_testing::assume_keyboard(true);
  std::atomic<bool> sent{false};
  std::atomic<bool> done{false};
  // Shift for a while, then the press. Presses made before the wait do
  // not count, so each is made again and again until the wait ends.
  std::thread presser([&] {
    for (int i = 0; i < 15 && !done; ++i) {
      sdl_testing::inject_modifier_key();
      std::this_thread::sleep_for(20ms);
    }
    sent = true;
    while (!done) {
      GetParam().press();
      std::this_thread::sleep_for(20ms);
    }
  });
  platform::wait_key();
  const bool ended_by_the_press = sent;
  done = true;
  presser.join();
  sdl_testing::assume_keyboard(false);
  EXPECT_TRUE(ended_by_the_press) << "the wait ended before anything but shift was pressed";
}

INSTANTIATE_TEST_SUITE_P(Presses, SdlKeyWait, testing::ValuesIn(kKeyWaitEnds), testing_support::PrintedName());

// The drivers that draw off screen have no keyboard: a fatal message under
// them ends the program after it is shown instead of waiting for good.
class SdlWithoutKeyboard : public testing::TestWithParam<const char*> {};

TEST_P(SdlWithoutKeyboard, TheKeyWaitEndsAtOnce) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", GetParam(), 1);
        open_window();
        std::thread([] {
          std::this_thread::sleep_for(10s);
          std::_Exit(9); // still waiting
        }).detach();
        platform::report_error("Can't open picture file for reading");
        platform::wait_key();
        platform::end_program(3);
      },
      testing::ExitedWithCode(3), "^Can't open picture file for reading\n$");
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlWithoutKeyboard, testing::Values("offscreen", "dummy"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SdlProgramEnd, EndProgramExitsWithItsCodeAfterTheErrorLine) {
  EXPECT_EXIT(
      {
        open_window();
        platform::report_error("Can't open shape file for reading");
        platform::end_program(3);
      },
      testing::ExitedWithCode(3), "^Can't open shape file for reading\n$");
}

TEST(SdlProgramEnd, NoDisplayEndsWithFourAndOneLine) {
  EXPECT_EXIT(
      {
        // No X11, no Wayland, no driver named: SDL would draw into memory.
        // Without XDG_RUNTIME_DIR, Wayland's library would speak first.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XDG_RUNTIME_DIR");
        open_window();
        std::exit(7);
      },
      testing::ExitedWithCode(4),
      "^vortane: no display found \\(neither X11 nor Wayland answers; start Vortane from a desktop session, or set "
      "DISPLAY to the display to use\\)\n$");
}

} // namespace

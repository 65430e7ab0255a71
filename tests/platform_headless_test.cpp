// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless platform keeps the promises of platform.h that the game's
// tests rely on: virtual time, the script, the tone log, the program's end.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/status_wait.h"

namespace {

class Headless : public testing::Test {
protected:
  void SetUp() override { headless::reset(); }
};

// The promises that both platforms keep are in platform_contract_test.cpp.

TEST_F(Headless, TheBlankingBitTogglesOncePerScanLine) {
  platform::wait_for_blanking_start();
  const std::uint64_t start = headless::now_us();
  platform::wait_for_blanking_start();
  EXPECT_LE(headless::now_us() - start, 33u); // one 31.8 us line, give or take a read
}

TEST_F(Headless, TonesAreLoggedInVirtualTime) {
  platform::delay_ms(5);
  platform::speaker_on(880);
  platform::delay_ms(20);
  platform::speaker_on(10); // below 19 Hz: nothing changes
  platform::delay_ms(10);
  platform::speaker_off();
  platform::speaker_off();
  ASSERT_EQ(headless::tones().size(), 1u);
  EXPECT_EQ(headless::tones()[0].start_us, 5000u);
  EXPECT_EQ(headless::tones()[0].frequency_hz, 880);
  EXPECT_EQ(headless::tones()[0].duration_us, 30000u);
  EXPECT_FALSE(headless::speaker_sounding());
}

TEST_F(Headless, EachReadTakesOneStepOfTheScript) {
  headless::click(100, 50, platform::kButtonLeft | platform::kButtonRight);
  auto s = platform::mouse_state();
  EXPECT_EQ(s.x, 200);
  EXPECT_EQ(s.y, 50);
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(platform::mouse_state().buttons, platform::kButtonLeft | platform::kButtonRight);
  EXPECT_EQ(platform::mouse_state().buttons, 0);
  EXPECT_EQ(headless::steps_left(), 0u);
}

TEST_F(Headless, ARunWhoseScriptRunsOutEndsInsteadOfHanging) {
  headless::idle_reads(3);
  int reads = 0;
  auto result = headless::run([&] {
    for (;;) {
      platform::mouse_state();
      ++reads;
    }
    return 0;
  });
  EXPECT_TRUE(result.script_ran_out);
  EXPECT_EQ(result.waiting_for, "mouse");
  EXPECT_FALSE(result.ended);
  EXPECT_EQ(reads, 3);

  auto keyless = headless::run([] {
    platform::wait_key();
    return 0;
  });
  EXPECT_TRUE(keyless.script_ran_out);
  EXPECT_EQ(keyless.waiting_for, "key");
}

TEST_F(Headless, EndProgramIsTheResultOfTheRun) {
  headless::key_press();
  auto result = headless::run([]() -> int {
    platform::wait_key();
    platform::end_program(3);
  });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 3);
}

TEST_F(Headless, CallbacksRunAtTheirPlaceInTheScriptWithoutTakingARead) {
  bool called = false;
  headless::move_to(10, 10);
  headless::at_next_read([&] { called = true; });
  headless::move_to(20, 20);
  platform::mouse_state();
  EXPECT_FALSE(called);
  EXPECT_EQ(platform::mouse_state().x, 40);
  EXPECT_TRUE(called);
}

} // namespace

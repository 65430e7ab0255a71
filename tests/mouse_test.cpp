// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mouse module over the scripted driver: opening with and without a
// driver, the flags and the position a read records, the wait for the
// release, WaitBtn's fresh click, and a closed module that issues nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/case_names.h"

namespace {

using platform::kButtonLeft;
using platform::kButtonMiddle;
using platform::kButtonRight;

class Mouse : public testing::Test {
protected:
  void SetUp() override {
    headless::reset();
    mouse::MOUSE_EVENT_BUFFER = {};
    mouse::MOUSE_HANDLE = mouse::kClosedHandle;
  }

  // Opens the driver with the pointer at screen pixel (col, row).
  static void open_at(int col, int row) {
    ASSERT_EQ(mouse::mouse_open(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col * 2)), 0);
  }

  // Runs reads that might wait beyond the script; a wait nobody ends is a
  // failure, not a hang.
  static void run_to_end(const std::function<void()>& reads) {
    const auto result = headless::run([&] {
      reads();
      return 0;
    });
    ASSERT_FALSE(result.script_ran_out) << "waited for mouse input that never came";
  }

  static void expect_record(std::uint16_t fs, int col, int row) {
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, fs);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.col, col);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.row, row);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.time, 0u);
  }
};

// ---- Opening ----------------------------------------------------------

struct Driver {
  const char* what;
  bool vector, driver;
  std::int16_t handle;
};
void PrintTo(const Driver& d, std::ostream* os) { *os << d.what; }
constexpr Driver kDrivers[] = {
    {"a driver answers", true, true, 0},
    {"the vector is set but nothing answers the reset", true, false, mouse::kClosedHandle},
    {"no interrupt vector", false, true, mouse::kClosedHandle},
    {"neither", false, false, mouse::kClosedHandle},
};

class Open : public Mouse, public testing::WithParamInterface<Driver> {};

TEST_P(Open, ReturnsTheNewHandle) {
  const Driver d = GetParam();
  SCOPED_TRACE(d.what);
  headless::reset({.mouse_vector = d.vector, .mouse_driver = d.driver});
  EXPECT_EQ(mouse::mouse_open(50, 200), d.handle);
  EXPECT_EQ(mouse::MOUSE_HANDLE, d.handle);
  const auto state = headless::driver_state();
  if (d.handle == 0) {
    // The position is passed to the driver unscaled.
    EXPECT_EQ(state.x, 200);
    EXPECT_EQ(state.y, 50);
  } else {
    // The pointer is never positioned (a fresh machine's is at 0, 0).
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
  }
  EXPECT_FALSE(headless::driver_pointer_shown());
}

INSTANTIATE_TEST_SUITE_P(VectorAndDriver, Open, testing::ValuesIn(kDrivers), testing_support::PrintedName());

TEST_F(Mouse, OpenAtTheTopLeftPutsThePointerThereForTheFirstRead) {
  ASSERT_EQ(mouse::mouse_open(0, 0), 0);
  headless::idle_reads(1);
  EXPECT_EQ(mouse::mouse_read(1), 0);
  expect_record(0, 0, 0);
}

TEST_F(Mouse, AFailedOpenClosesAModuleThatWasOpen) {
  open_at(10, 10);
  headless::reset({.mouse_driver = false});
  EXPECT_EQ(mouse::mouse_open(0, 0), mouse::kClosedHandle);
  EXPECT_EQ(mouse::MOUSE_HANDLE, mouse::kClosedHandle);
}

TEST_F(Mouse, WithoutADriverNothingIsIssuedAndTheRecordNeverChanges) {
  headless::reset({.mouse_driver = false});
  ASSERT_EQ(mouse::mouse_open(0, 0), mouse::kClosedHandle);
  mouse::MOUSE_EVENT_BUFFER = {4, 0, 77, 88};
  headless::click(100, 100);
  EXPECT_EQ(mouse::mouse_read(1), -1);
  EXPECT_EQ(mouse::mouse_read(0), -1);
  mouse::mouse_position(10, 20);
  mouse::mouse_show();
  EXPECT_EQ(headless::steps_left(), 3u) << "the driver was read";
  EXPECT_FALSE(headless::driver_pointer_shown());
  EXPECT_EQ(headless::driver_state().x, 0);
  expect_record(4, 88, 77);
}

// ---- Reading --------------------------------------------------------------

// One read, with the pointer opened at (100, 50): the script its driver
// reads follow, the flag it is given, and what it leaves.
struct Read {
  const char* what;
  std::function<void()> script;
  std::int16_t flag;
  std::uint16_t fs;
  int col, row;
  std::size_t steps_left; // reads the call did not take
};

const Read kReads[] = {
    {"nothing down", [] { headless::idle_reads(1); }, 1, 0, 100, 50, 0},
    {"left click",
     [] {
       headless::press(kButtonLeft);
       headless::release();
     },
     1, mouse::kLeftFlag, 100, 50, 0},
    {"right click",
     [] {
       headless::press(kButtonRight);
       headless::release();
     },
     1, mouse::kRightFlag, 100, 50, 0},
    {"both down, waits for both up",
     [] {
       headless::press(kButtonLeft | kButtonRight);
       headless::idle_reads(3);
       headless::press(kButtonLeft); // the right one up first
       headless::idle_reads(2);
       headless::release();
     },
     1, 20, 100, 50, 0},
    {"middle alone: no flag, still waits",
     [] {
       headless::press(kButtonMiddle);
       headless::idle_reads(2);
       headless::release();
     },
     1, 0, 100, 50, 0},
    {"left with middle",
     [] {
       headless::press(kButtonLeft | kButtonMiddle);
       headless::release();
     },
     1, mouse::kLeftFlag, 100, 50, 0},
    {"an unknown button bit counts as down",
     [] {
       headless::press(0x08);
       headless::idle_reads(1);
       headless::release();
     },
     1, 0, 100, 50, 0},
    {"left let go while the middle one is down",
     [] {
       headless::press(kButtonLeft);
       headless::press(kButtonMiddle);
       headless::release();
     },
     1, mouse::kLeftFlag, 100, 50, 0},
    {"press here, release there: the release position",
     [] {
       headless::press(kButtonLeft);
       headless::move_to(200, 150);
       headless::move_to(250, 170);
       headless::release();
     },
     1, mouse::kLeftFlag, 250, 170, 0},
    {"flag 0 with the button held returns at once",
     [] {
       headless::press(kButtonLeft);
       headless::move_to(200, 150);
       headless::release();
     },
     0, mouse::kLeftFlag, 100, 50, 2},
    {"any flag but 1 never waits",
     [] {
       headless::press(kButtonRight);
       headless::release();
     },
     2, mouse::kRightFlag, 100, 50, 1},
};

void PrintTo(const Read& r, std::ostream* os) { *os << r.what; }

class ReadCase : public Mouse, public testing::WithParamInterface<Read> {};

TEST_P(ReadCase, RecordsTheFirstReadsFlagsAndTheLastReadsPosition) {
  const Read& r = GetParam();
  SCOPED_TRACE(r.what);
  open_at(100, 50);
  mouse::MOUSE_EVENT_BUFFER.fs = 99; // a read starts from no flags
  r.script();
  std::int16_t result = -2;
  run_to_end([&] { result = mouse::mouse_read(r.flag); });
  EXPECT_EQ(result, r.fs);
  expect_record(r.fs, r.col, r.row);
  EXPECT_EQ(headless::steps_left(), r.steps_left);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReadCase, testing::ValuesIn(kReads), testing_support::PrintedName());

struct DriverX {
  std::uint16_t x;
  std::uint16_t col;
};
void PrintTo(const DriverX& d, std::ostream* os) { *os << "driver x " << d.x; }
constexpr DriverX kDriverXs[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {638, 319}, {639, 319}};

class HalvedX : public Mouse, public testing::WithParamInterface<DriverX> {};

TEST_P(HalvedX, TheDriversTwoUnitsPerPixelAreHalved) {
  open_at(0, 0);
  headless::move_driver(GetParam().x, 199);
  mouse::mouse_read(1);
  expect_record(0, GetParam().col, 199);
}

INSTANTIATE_TEST_SUITE_P(EndsOfTheRange, HalvedX, testing::ValuesIn(kDriverXs), testing_support::PrintedName());

TEST_F(Mouse, ClearBtnForgetsTheFlagsAndKeepsThePosition) {
  open_at(0, 0);
  headless::click(123, 45);
  run_to_end([] {
    mouse::mouse_read(1);
    mouse::mouse_read(1);
  });
  expect_record(mouse::kLeftFlag, 123, 45);
  mouse::ClearBtn();
  expect_record(0, 123, 45);
}

// ---- WaitBtn ------------------------------------------------------------

TEST_F(Mouse, WaitBtnWaitsForAFreshClickEvenWithFlagsAlreadySet) {
  open_at(0, 0);
  mouse::MOUSE_EVENT_BUFFER.fs = mouse::kLeftFlag;
  headless::idle_reads(4);
  headless::click(60, 70);
  run_to_end(mouse::WaitBtn);
  expect_record(mouse::kLeftFlag, 60, 70);
  EXPECT_EQ(headless::steps_left(), 0u) << "returned before the click";
}

TEST_F(Mouse, WaitBtnGoesOnPastAMiddleClickAndEndsAtTheRightButton) {
  open_at(0, 0);
  headless::click(10, 10, kButtonMiddle);
  headless::idle_reads(2);
  headless::click(30, 40, kButtonRight);
  headless::idle_reads(1); // must be left unread
  run_to_end(mouse::WaitBtn);
  expect_record(mouse::kRightFlag, 30, 40);
  EXPECT_EQ(headless::steps_left(), 1u) << "read on after the click";
}

TEST_F(Mouse, WaitBtnRecordsWhereTheButtonsWereLetGo) {
  open_at(0, 0);
  headless::drag(10, 20, 300, 190, kButtonLeft | kButtonRight);
  run_to_end(mouse::WaitBtn);
  expect_record(20, 300, 190);
}

// ---- Closing and the unused driver calls ----------------------------------

TEST_F(Mouse, AfterCloseAReadReturnsMinusOneAndKeepsTheRecord) {
  open_at(0, 0);
  headless::click(150, 80);
  run_to_end([] {
    mouse::mouse_read(1);
    mouse::mouse_read(1);
  });
  mouse::mouse_show();
  mouse::mouse_close();
  EXPECT_EQ(mouse::MOUSE_HANDLE, mouse::kClosedHandle);
  EXPECT_FALSE(headless::driver_pointer_shown()) << "close hides the driver's pointer";

  headless::click(5, 5);
  EXPECT_EQ(mouse::mouse_read(1), -1);
  expect_record(mouse::kLeftFlag, 150, 80);
  EXPECT_EQ(headless::steps_left(), 3u) << "the driver was read after close";
}

TEST_F(Mouse, PositionShowAndHideGoToTheDriverOnlyWhileOpen) {
  open_at(0, 0);
  mouse::mouse_position(30, 600);
  EXPECT_EQ(headless::driver_state().x, 600);
  EXPECT_EQ(headless::driver_state().y, 30);
  expect_record(0, 0, 0);
  mouse::mouse_show();
  EXPECT_TRUE(headless::driver_pointer_shown());
  mouse::mouse_hide();
  EXPECT_FALSE(headless::driver_pointer_shown());

  mouse::mouse_show();
  mouse::mouse_close();
  mouse::mouse_position(1, 2);
  mouse::mouse_show();
  EXPECT_EQ(headless::driver_state().x, 600);
  EXPECT_FALSE(headless::driver_pointer_shown());
}

TEST_F(Mouse, ReadingBeforeOpeningReturnsMinusOne) {
  headless::click(5, 5);
  EXPECT_EQ(mouse::mouse_read(1), -1);
  expect_record(0, 0, 0);
}

} // namespace

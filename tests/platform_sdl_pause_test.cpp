// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause between two passes of the click wait in the SDL platform: it
// stands in for passes that would repeat the last one, and for no other.
// Events come from a second thread, as a person's come while the program
// sleeps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

using namespace std::chrono_literals;
using platform::kButtonLeft;
using sdl_testing::Key;

constexpr unsigned kPassMs = 40;

// Does `what` after `delay` on a thread of its own, unless called off first.
class Later {
public:
  Later(std::chrono::milliseconds delay, std::function<void()> what)
      : thread_([this, delay, what = std::move(what)] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (called_off_.wait_for(lock, delay, [this] { return off_; })) return;
          done = true;
          what();
        }) {}
  ~Later() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      off_ = true;
    }
    called_off_.notify_all();
    thread_.join();
  }
  Later(const Later&) = delete;
  Later& operator=(const Later&) = delete;

  std::atomic<bool> done{false};

private:
  std::mutex mutex_;
  std::condition_variable called_off_;
  bool off_ = false;
  std::thread thread_;
};

class SdlPause : public testing::Test {
protected:
  void SetUp() override {
    platform::set_video_mode(platform::kGraphicsMode);
    sdl_testing::set_window_size(960, 720);
    ASSERT_EQ(platform::mouse_reset(), platform::kMouseDriverPresent);
    sdl_testing::inject_mouse_motion(480, 360);
    read_until_still();
  }

  // Reads as the click wait does until the reads repeat.
  static void read_until_still() {
    platform::MouseDriverState last = platform::mouse_state();
    for (int i = 0; i < 20; ++i) {
      platform::delay_ms(kPassMs);
      const platform::MouseDriverState s = platform::mouse_state();
      if (s.buttons == last.buttons && s.x == last.x && s.y == last.y) return;
      last = s;
    }
  }

  // A pause that must not stand in for any pass ends after one, with no
  // event to end it; a fault would wait for the mouse, which moves after
  // seconds.
  static void expect_one_pass(const char* why) {
    const Later mouse(5s, [] { sdl_testing::inject_mouse_motion(100, 100); });
    platform::pause_between_polls_ms(kPassMs);
    EXPECT_FALSE(mouse.done) << why << ": the pause waited for the mouse";
  }
};

TEST_F(SdlPause, PassesThatWouldDifferAreEachMade) {
  struct Case {
    const char* what;
    std::function<void()> before; // what the last pass left
    std::function<void()> after;
  };
  const Case kCases[] = {
      {"a tone sounds", [] { platform::speaker_on(440); },
       [] {
         platform::speaker_off();
         platform::delay_ms(200);
       }},
      {"the mouse moved since the last read", [] { sdl_testing::inject_mouse_motion(300, 200); },
       [] { read_until_still(); }},
      {"a press waits to be read",
       [] {
         sdl_testing::inject_mouse_button(kButtonLeft, true, 300, 200);
         platform::delay_ms(kPassMs); // the press is pumped: no read has seen it
       },
       [] {
         sdl_testing::inject_mouse_button(kButtonLeft, false, 300, 200);
         read_until_still();
       }},
      {"an arrow key is held",
       [] {
         sdl_testing::inject_key_event(Key::Right, true);
         platform::mouse_state();
       },
       [] {
         sdl_testing::inject_key_event(Key::Right, false);
         read_until_still();
       }},
  };
  for (const Case& c : kCases) {
    c.before();
    expect_one_pass(c.what);
    c.after();
  }
}

TEST_F(SdlPause, AGamepadIsReadAtEveryPass) {
  if (!sdl_testing::plug_virtual_gamepad()) GTEST_SKIP() << "SDL has no virtual joysticks here";
  read_until_still();
  expect_one_pass("a gamepad is plugged in");
  sdl_testing::unplug_virtual_gamepad();
  read_until_still();
}

TEST_F(SdlPause, PassesThatWouldRepeatWaitForTheMouse) {
  const Later mouse(300ms, [] { sdl_testing::inject_mouse_motion(200, 150); });
  platform::pause_between_polls_ms(kPassMs);
  EXPECT_TRUE(mouse.done) << "the pause ended before the mouse moved";
  EXPECT_LT(platform::mouse_state().x, 320) << "the next read sees the move";
}

TEST_F(SdlPause, APauseThatStoodInEndsOnThePassesBeatAfterTheChange) {
  // The pass that sees the mouse's move begins on the beat of the passes
  // the pause stood in for, the first one after the move: the program's
  // time moves by whole passes and not to a beat before the move. A try
  // that the system woke late (the program fell behind its schedule, and
  // its time is the present) is followed by another.
  std::uint64_t start = 0, end = 0;
  std::atomic<std::uint64_t> moved_at{0};
  for (int attempt = 1; attempt <= 3; ++attempt) {
    platform::delay_ms(kPassMs); // from here on the program is on its schedule
    start = sdl_testing::timeline_ns();
    moved_at = 0;
    {
      const Later mouse(300ms, [&moved_at, attempt] {
        moved_at = sdl_testing::clock_ns();
        sdl_testing::inject_mouse_motion(150 + 30 * attempt, 150); // a new place each try
      });
      platform::pause_between_polls_ms(kPassMs);
      end = sdl_testing::timeline_ns();
      ASSERT_TRUE(mouse.done) << "the pause ended before the mouse moved";
    }
    if ((end - start) % (kPassMs * 1'000'000ull) == 0) break;
    read_until_still();
  }
  EXPECT_EQ((end - start) % (kPassMs * 1'000'000ull), 0u) << end - start << " ns";
  EXPECT_GE(end, moved_at.load()) << "the pause ended " << moved_at - end << " ns before the move";
}

TEST_F(SdlPause, AClickLongAfterTheLastReadIsStillAClick) {
  // The reads the pause stands in for are reads of a wait: a click after
  // it began is a click of that wait, however long it has lasted.
  const Later mouse(300ms, [] {
    sdl_testing::inject_mouse_button(kButtonLeft, true, 300, 200);
    sdl_testing::inject_mouse_button(kButtonLeft, false, 300, 200);
  });
  platform::pause_between_polls_ms(kPassMs);
  ASSERT_TRUE(mouse.done);
  EXPECT_EQ(platform::mouse_state().buttons, kButtonLeft);
  EXPECT_EQ(platform::mouse_state().buttons, 0);
}

} // namespace

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the mouse driver reports, decided from the window's mouse events.
// Pure: times come in as nanoseconds of one monotonic clock, positions as
// driver points, so that the rules can be tested as tables of event
// streams without a window or a clock.
//
// The rules, as a player of the DOS program met them:
// - A click counts only while the program waits for one. The program reads
//   the buttons as they are; a press and release that both fall between two
//   reads of a wait (the click wait reads every 40 ms) is still seen, but
//   what happened while the program was busy for longer (an animation,
//   drawing a page) is not: its reads were too far apart to be a wait.
// - Buttons pressed together (within kChordWindowNs) are one read with all
//   their bits, as on the designed machine, whose click wait sees two
//   presses that fall within one of its passes as one.
// - A press outside the picture (on the black bars) is no click; a press on
//   the picture that is released outside it ends at the nearest edge.
// - Releases missed while the window was away are made good when it comes
//   back (reconcile).
// - The mouse and the hand (keys, gamepads, a finger) hold their buttons
//   each: the driver reports a button down while either holds it, so a
//   mouse button let go while Space is still down leaves the left button
//   down until Space comes up too.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/picture/viewport.h"

namespace platform {

class MouseInput {
public:
  static constexpr std::uint64_t kMs = 1'000'000;
  // Two reads further apart than this are not one wait: what happened
  // between them was done while the program was busy. The click wait
  // reads every 40 ms; this leaves room for a late wake on a loaded
  // machine, and every animation is longer (a die into the cup is 510 ms).
  static constexpr std::uint64_t kWaitingGapNs = 100 * kMs;
  // Presses this close together are one chord. People pressing two buttons
  // "at once" land within a few tens of milliseconds; a mouse reports every
  // 8 ms (USB) to 25 ms (PS/2). A lone press is shown after this long.
  static constexpr std::uint64_t kChordWindowNs = 30 * kMs;
  // A program that stops reading does not get a backlog of stale clicks.
  static constexpr std::size_t kMaxPending = 16;

  // Who holds a button.
  enum class Source : std::uint8_t { kMouse, kHand };

  struct Read {
    std::uint16_t buttons = 0;
    DriverPoint at;
  };

  // The driver's reset: no buttons seen, the pointer at `at`; the program
  // waits from now on.
  void reset(std::uint64_t now_ns, DriverPoint at, std::uint16_t real_buttons);

  void move(DriverPoint at);
  // A button went down or up; on_picture tells whether the pointer was
  // over the picture (a press off the picture is ignored, with its release).
  void press(std::uint64_t now_ns, std::uint16_t bit, DriverPoint at, bool on_picture, Source source = Source::kMouse);
  void release(std::uint64_t now_ns, std::uint16_t bit, DriverPoint at, bool on_picture = true,
               Source source = Source::kMouse);
  // The window is back: buttons that the driver holds for the mouse but
  // the real mouse does not are released where the pointer is. The window system may still
  // believe them down and swallow their next press; the release that ends
  // such a press then counts as the whole click.
  void reconcile(std::uint64_t now_ns, std::uint16_t real_buttons);
  // The program sets the pointer's position.
  void set_position(DriverPoint at);

  // One read of the driver by the program.
  Read read(std::uint64_t now_ns);
  // The program polled without a pause until now, while the platform slept
  // for it because no read could find anything new: its wait goes on.
  void polled_until(std::uint64_t now_ns) { last_read_ns_ = now_ns; }
  // Whether a read now would return something new rather than the state
  // of the last one (a busy poll sleeps until then), and when a lone press
  // becomes visible (0 when none is waiting).
  bool news(std::uint64_t now_ns) const;
  std::uint64_t next_visible_ns() const;
  // Whether a read now would return just what the last one did, buttons
  // and position.
  bool read_would_repeat(std::uint64_t now_ns) const {
    return !news(now_ns) && latest_.x == last_read_at_.x && latest_.y == last_read_at_.y;
  }

  DriverPoint latest() const { return latest_; }
  std::uint16_t held() const { return held_; }

private:
  struct Change {
    std::uint64_t at_ns;
    std::uint16_t buttons; // all buttons after the change
    DriverPoint at;
    bool press; // the change added buttons and nothing else
  };
  bool visible(const Change& change, std::uint64_t now_ns, bool last) const;
  void add(const Change& change);

  static constexpr std::size_t kSources = 2;
  static std::size_t index(Source source) { return static_cast<std::size_t>(source); }

  std::deque<Change> pending_;
  std::uint16_t held_ = 0;               // the buttons that are down and count, from either source
  std::uint16_t held_by_[kSources] = {}; // what each source holds of them
  std::uint16_t ignored_[kSources] = {}; // down, but pressed off the picture
  std::uint16_t stale_ = 0;              // released by reconcile, maybe still down for the window system
  std::uint16_t reported_ = 0;
  DriverPoint latest_{};
  DriverPoint reported_at_{};
  DriverPoint last_read_at_{}; // the position the last read returned
  std::uint64_t last_read_ns_ = 0;
};

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One finger on a touch screen as the mouse, as on the page: it moves the
// hand; lifted within kLongPressNs without travelling it is a left click
// where it landed; held that long without travelling it is the right
// button (the exit panel's answer), down until it is lifted; a finger that
// travels only moves the hand. A second finger while one is down is
// ignored. Pure: points of the window, nanoseconds of one monotonic clock.
#pragma once

#include <cstdint>

namespace platform {

class FingerMouse {
public:
  static constexpr std::uint64_t kLongPressNs = 500'000'000;
  // Further than this from where it landed, a finger has travelled.
  static constexpr int kTravelPt = 12;

  struct Point {
    int x_pt = 0;
    int y_pt = 0;
  };
  // What a finger did to the mouse: the hand goes to `at` (when `moves`),
  // then the `pressed` buttons go down there, then the `released` ones
  // come up there.
  struct Effect {
    bool moves = false;
    Point at;
    std::uint16_t pressed = 0;
    std::uint16_t released = 0;
  };

  Effect down(std::uint64_t now_ns, std::int64_t finger, Point at);
  Effect motion(std::uint64_t now_ns, std::int64_t finger, Point at);
  Effect up(std::uint64_t now_ns, std::int64_t finger, Point at);
  // A finger held still becomes the right button once its time has come:
  // each read of the driver asks, as does every event of the finger.
  Effect update(std::uint64_t now_ns);

  std::uint16_t buttons() const;
  // When the finger held now becomes the right button (0: none waits to).
  std::uint64_t long_press_ns() const;

private:
  bool long_press_due(std::uint64_t now_ns) const;

  bool touching_ = false;
  std::int64_t finger_ = 0;
  Point landed_;
  std::uint64_t landed_ns_ = 0;
  bool travelled_ = false;
  bool right_ = false; // the long press holds the right button
};

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand driven without a mouse: keys and a gamepad's d-pad and sticks
// move the mouse driver's pointer, and some of their buttons are the
// mouse's buttons. Pure: times come in as nanoseconds of one monotonic
// clock, positions as driver points, so that the motion can be tested as a
// table of held keys and durations.
//
// The motion, on each axis: a press moves the hand one pixel at once, so
// that taps place it exactly on a die or a score row; held past
// kHoldDelayNs it starts to glide, slowly, and faster until kFullSpeedNs,
// so that the screen is crossed in about a second. Where the hand is
// follows from how long its direction has been held, so it comes out the
// same however often the program reads the driver, and no timer is needed:
// the platform asks at each read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/key_places.h"
#include "platform/picture/viewport.h"

namespace platform {

// What one control does while it is down.
struct ControlAction {
  std::int8_t dx = 0;        // -1 left, 1 right
  std::int8_t dy = 0;        // -1 up, 1 down
  std::uint16_t buttons = 0; // kButton* bits
  // A place the press takes the hand to first (key_places.h), and the
  // number of a die.
  Goal goal = Goal::kNone;
  std::uint8_t number = 0;
  bool operator==(const ControlAction&) const = default;
};

// One control of one device: a key of the keyboard, a button or a stick's
// axis of one gamepad.
struct ControlId {
  std::uint32_t device = 0;
  std::uint32_t code = 0;
  bool operator==(const ControlId&) const = default;
};

// The motion after a direction has been held for held_ns, in screen pixels
// (the first pixel at once).
inline constexpr std::uint64_t kDriveMs = 1'000'000;
inline constexpr std::uint64_t kHoldDelayNs = 200 * kDriveMs; // a tap is shorter
inline constexpr std::uint64_t kFullSpeedNs = 800 * kDriveMs; // the glide's speed ramps up until then
inline constexpr double kGlideStartPxPerS = 40;
inline constexpr double kGlideFullPxPerS = 600;
double glide_px(std::uint64_t held_ns);

// A stick's axis as a held direction: -1, 0 or 1 from its values (-32768
// to 32767). A stick leans a little at rest and wavers when held: it counts
// as held once well over, and as let go only once back well under.
inline constexpr int kStickOnValue = 16'000;
inline constexpr int kStickOffValue = 10'000;
class StickDirection {
public:
  // The axis moved to `value`: the direction it gives now.
  int follow(int value);
  int direction() const { return direction_; }

private:
  int direction_ = 0;
};

class PointerDrive {
public:
  // A control went down (again, with a new action: a stick that swung
  // over) or up. A second press of a held control changes nothing else.
  void press(std::uint64_t now_ns, ControlId control, ControlAction action);
  void release(std::uint64_t now_ns, ControlId control);
  // Every control of a device that went away comes up.
  void release_device(std::uint64_t now_ns, std::uint32_t device);

  // Where the hand is now, coming from `from`: the driver's position, which
  // the mouse or the program may have set since the last call.
  DriverPoint advance(std::uint64_t now_ns, DriverPoint from);

  // The buttons that controls hold down.
  std::uint16_t buttons() const;
  // Whether a held direction moves the hand.
  bool moving() const { return x_.direction != 0 || y_.direction != 0; }

private:
  struct Held {
    ControlId control;
    ControlAction action;
  };
  struct Axis {
    int direction = 0;
    std::uint64_t since_ns = 0;
    double travelled_px = 0; // of the glide since since_ns, already applied
  };
  void steer(std::uint64_t now_ns);
  void move_on(std::uint64_t now_ns);
  static double take_motion_px(Axis& axis, std::uint64_t now_ns);

  std::vector<Held> held_;
  Axis x_, y_;
  double x_units_ = 0; // the position, in driver units with fractions
  double y_units_ = 0;
  DriverPoint at_{}; // what the last advance returned
  bool placed_ = false;
};

} // namespace platform

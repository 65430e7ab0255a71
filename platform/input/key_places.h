// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where a key that names a place takes the hand: the table of places the
// program gave before its wait (platform.h, set_places), looked up. Pure:
// the hand's position comes in and goes out as driver points.
//
// A die, the cup and the help button are found by what they are; the open
// boxes are a ring in the table's order: the next and the previous go on
// from the box the hand is on, and from anywhere else start at the first
// box (next) or the last (previous). The places of a turn (the dice on the
// table, the cup and the open boxes, not the help button) are such a ring
// too, for a gamepad's shoulder buttons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/picture/viewport.h"
#include "platform/platform.h"

namespace platform {

// What a key takes the hand to.
enum class Goal : std::uint8_t { kNone, kDie, kCup, kHelpButton, kNextBox, kPreviousBox, kNextPlace, kPreviousPlace };

class KeyPlaces {
public:
  void set(const Place* places, int count);
  // Where the goal (with a die's number) lies, seen from the hand at `hand`;
  // nothing when the table has no such place.
  std::optional<DriverPoint> find(Goal goal, int number, DriverPoint hand) const;

private:
  std::optional<DriverPoint> along(DriverPoint hand, int step, bool boxes_only) const;

  std::array<Place, kMostPlaces> places_{};
  int count_ = 0;
};

// The middle of a place, where the hand goes, as a driver point.
DriverPoint middle_of(const Place& place);

} // namespace platform

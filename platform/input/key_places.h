// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where a key that names a place takes the hand: the table of places the
// program gave before its wait (platform.h, set_places), looked up. Pure:
// the hand's position comes in and goes out as driver points.
//
// A die, the cup and the buttons are found by what they are; the open
// boxes are a ring in the table's order: the next and the previous go on
// from the box the hand is on, and from anywhere else start at the first
// box (next) or the last (previous). The places of a turn (the dice on the
// table, the cup and the open boxes, not the buttons) are such a ring too,
// for a gamepad's shoulder buttons. A box's help is the title of the sheet
// row the hand is on; the New game key counts on the player-count panel,
// and the closing key clicks outside its die there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/picture/viewport.h"
#include "platform/platform.h"

namespace platform {

// What a key takes the hand to.
enum class Goal : std::uint8_t {
  kNone,
  kDie,
  kCup,
  kHelpButton,
  kNextBox,
  kPreviousBox,
  kNextPlace,
  kPreviousPlace,
  kAboutButton,
  kNewGameButton, // or, on the player-count panel, its die
  kExitButton,
  kBoxHelp, // the title of the row the hand is on
  kClose,   // outside the player-count panel's die; elsewhere the key's own buttons where the hand is
};

// Where a key takes the hand, the buttons it holds there, and what is said.
struct Aim {
  DriverPoint at;
  std::uint16_t buttons;
  const char* words; // the place's words, or null
};

class KeyPlaces {
public:
  void set(const Place* places, int count);
  // Where the goal (with a die's number) lies, seen from the hand at `hand`;
  // nothing when the table has no such place.
  std::optional<DriverPoint> find(Goal goal, int number, DriverPoint hand) const;
  // What a key with this goal and these buttons does from `hand`: nothing
  // when the table lacks its place (kClose then holds its buttons where
  // the hand is), else the hand at the place with the buttons held there
  // (kClose: the left button).
  std::optional<Aim> aim(Goal goal, int number, std::uint16_t buttons, DriverPoint hand) const;

private:
  const Place* place_for(Goal goal, int number, DriverPoint hand) const;
  const Place* first_of(PlaceKind kind, int number) const;
  const Place* along(DriverPoint hand, int step, bool boxes_only) const;

  std::array<Place, kMostPlaces> places_{};
  int count_ = 0;
};

// The middle of a place, where the hand goes, as a driver point.
DriverPoint middle_of(const Place& place);

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/key_places.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kUnitsPerPxX = kMouseDriverWidth / kScreenWidthPx;

bool holds(const Place& place, int x, int y) {
  return x >= place.x_from && x <= place.x_to && y >= place.y_from && y <= place.y_to;
}

// The places of a turn, which a gamepad's shoulder buttons step through.
bool in_turn_ring(PlaceKind kind) {
  return kind == PlaceKind::kDie || kind == PlaceKind::kCup || kind == PlaceKind::kOpenBox;
}

} // namespace

DriverPoint middle_of(const Place& place) {
  const int x = std::clamp((place.x_from + place.x_to) / 2, 0, kScreenWidthPx - 1);
  const int y = std::clamp((place.y_from + place.y_to) / 2, 0, kScreenHeightPx - 1);
  return {static_cast<std::uint16_t>(x * kUnitsPerPxX), static_cast<std::uint16_t>(y)};
}

void KeyPlaces::set(const Place* places, int count) {
  count_ = std::clamp(count, 0, kMostPlaces);
  std::copy_n(places, count_, places_.begin());
}

std::optional<DriverPoint> KeyPlaces::find(Goal goal, int number, DriverPoint hand) const {
  if (const Place* place = place_for(goal, number, hand)) return middle_of(*place);
  return std::nullopt;
}

std::optional<Aim> KeyPlaces::aim(Goal goal, int number, std::uint16_t buttons, DriverPoint hand) const {
  const Place* place = place_for(goal, number, hand);
  if (place == nullptr) {
    if (goal == Goal::kClose) return Aim{hand, buttons, nullptr};
    return std::nullopt;
  }
  return Aim{middle_of(*place), goal == Goal::kClose ? kButtonLeft : buttons, place->words};
}

const Place* KeyPlaces::first_of(PlaceKind kind, int number) const {
  for (int i = 0; i < count_; ++i) {
    const Place& place = places_[static_cast<std::size_t>(i)];
    if (place.kind == kind && (kind != PlaceKind::kDie || place.number == number)) return &place;
  }
  return nullptr;
}

const Place* KeyPlaces::place_for(Goal goal, int number, DriverPoint hand) const {
  switch (goal) {
  case Goal::kNone: return nullptr;
  case Goal::kNextBox: return along(hand, 1, true);
  case Goal::kPreviousBox: return along(hand, -1, true);
  case Goal::kNextPlace: return along(hand, 1, false);
  case Goal::kPreviousPlace: return along(hand, -1, false);
  case Goal::kDie: return first_of(PlaceKind::kDie, number);
  case Goal::kCup: return first_of(PlaceKind::kCup, 0);
  case Goal::kHelpButton: return first_of(PlaceKind::kHelpButton, 0);
  case Goal::kAboutButton: return first_of(PlaceKind::kAboutButton, 0);
  case Goal::kNewGameButton: {
    const Place* button = first_of(PlaceKind::kNewGameButton, 0);
    return button != nullptr ? button : first_of(PlaceKind::kCountDie, 0);
  }
  case Goal::kExitButton: return first_of(PlaceKind::kExitButton, 0);
  case Goal::kClose: return first_of(PlaceKind::kPanelOutside, 0);
  case Goal::kBoxHelp: {
    const int y = hand.y;
    for (int i = 0; i < count_; ++i) {
      const Place& place = places_[static_cast<std::size_t>(i)];
      if (place.kind == PlaceKind::kBoxTitle && y >= place.y_from && y <= place.y_to) return &place;
    }
    return nullptr;
  }
  }
  return nullptr;
}

const Place* KeyPlaces::along(DriverPoint hand, int step, bool boxes_only) const {
  std::array<const Place*, kMostPlaces> boxes{}; // the ring
  int count = 0;
  int on = -1; // the place of the ring the hand is on
  const int x = hand.x / kUnitsPerPxX, y = hand.y;
  for (int i = 0; i < count_; ++i) {
    const Place& place = places_[static_cast<std::size_t>(i)];
    if (boxes_only ? place.kind != PlaceKind::kOpenBox : !in_turn_ring(place.kind)) continue;
    if (on < 0 && holds(place, x, y)) on = count;
    boxes[static_cast<std::size_t>(count++)] = &place;
  }
  if (count == 0) return nullptr;
  const int next = on < 0 ? (step > 0 ? 0 : count - 1) : (on + step + count) % count;
  return boxes[static_cast<std::size_t>(next)];
}

} // namespace platform

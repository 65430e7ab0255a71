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
  PlaceKind kind = PlaceKind::kDie;
  switch (goal) {
  case Goal::kNone: return std::nullopt;
  case Goal::kNextBox: return along(hand, 1, true);
  case Goal::kPreviousBox: return along(hand, -1, true);
  case Goal::kNextPlace: return along(hand, 1, false);
  case Goal::kPreviousPlace: return along(hand, -1, false);
  case Goal::kDie: kind = PlaceKind::kDie; break;
  case Goal::kCup: kind = PlaceKind::kCup; break;
  case Goal::kHelpButton: kind = PlaceKind::kHelpButton; break;
  }
  for (int i = 0; i < count_; ++i) {
    const Place& place = places_[static_cast<std::size_t>(i)];
    if (place.kind == kind && (kind != PlaceKind::kDie || place.number == number)) return middle_of(place);
  }
  return std::nullopt;
}

std::optional<DriverPoint> KeyPlaces::along(DriverPoint hand, int step, bool boxes_only) const {
  std::array<const Place*, kMostPlaces> boxes{}; // the ring
  int count = 0;
  int on = -1; // the place of the ring the hand is on
  const int x = hand.x / kUnitsPerPxX, y = hand.y;
  for (int i = 0; i < count_; ++i) {
    const Place& place = places_[static_cast<std::size_t>(i)];
    if (boxes_only ? place.kind != PlaceKind::kOpenBox : place.kind == PlaceKind::kHelpButton) continue;
    if (on < 0 && holds(place, x, y)) on = count;
    boxes[static_cast<std::size_t>(count++)] = &place;
  }
  if (count == 0) return std::nullopt;
  const int next = on < 0 ? (step > 0 ? 0 : count - 1) : (on + step + count) % count;
  return middle_of(*boxes[static_cast<std::size_t>(next)]);
}

} // namespace platform

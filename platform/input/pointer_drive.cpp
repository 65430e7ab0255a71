// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/pointer_drive.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/platform.h"

namespace platform {
namespace {

constexpr double kNsPerS = 1e9;
// Driver units per screen pixel, across and down.
constexpr double kUnitsPerPxX = static_cast<double>(kMouseDriverWidth) / kScreenWidthPx;
constexpr double kUnitsPerPxY = 1;

int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

double glide_px(std::uint64_t held_ns) {
  constexpr double kRampS = static_cast<double>(kFullSpeedNs - kHoldDelayNs) / kNsPerS;
  constexpr double kRampPx = (kGlideStartPxPerS + kGlideFullPxPerS) / 2 * kRampS;
  if (held_ns <= kHoldDelayNs) return 1;
  if (held_ns <= kFullSpeedNs) {
    const double t = static_cast<double>(held_ns - kHoldDelayNs) / kNsPerS;
    return 1 + kGlideStartPxPerS * t + (kGlideFullPxPerS - kGlideStartPxPerS) * t * t / (2 * kRampS);
  }
  return 1 + kRampPx + kGlideFullPxPerS * static_cast<double>(held_ns - kFullSpeedNs) / kNsPerS;
}

int StickDirection::follow(int value) {
  const bool held_on = direction_ != 0 && sign(value) == direction_ && std::abs(value) >= kStickOffValue;
  if (!held_on) direction_ = std::abs(value) >= kStickOnValue ? sign(value) : 0;
  return direction_;
}

void PointerDrive::press(std::uint64_t now_ns, ControlId control, ControlAction action) {
  const auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.control == control; });
  if (held == held_.end())
    held_.push_back({control, action});
  else if (held->action == action)
    return;
  else
    held->action = action;
  steer(now_ns);
}

void PointerDrive::release(std::uint64_t now_ns, ControlId control) {
  const auto end = std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.control == control; });
  if (end == held_.end()) return;
  held_.erase(end, held_.end());
  steer(now_ns);
}

void PointerDrive::release_device(std::uint64_t now_ns, std::uint32_t device) {
  const auto end =
      std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.control.device == device; });
  if (end == held_.end()) return;
  held_.erase(end, held_.end());
  steer(now_ns);
}

std::uint16_t PointerDrive::buttons() const {
  std::uint16_t bits = 0;
  for (const Held& h : held_) bits |= h.action.buttons;
  return bits;
}

// Each axis moves the way its held controls agree on: right and left
// together hold it still.
void PointerDrive::steer(std::uint64_t now_ns) {
  bool left = false, right = false, up = false, down = false;
  for (const Held& h : held_) {
    left |= h.action.dx < 0;
    right |= h.action.dx > 0;
    up |= h.action.dy < 0;
    down |= h.action.dy > 0;
  }
  const int x_direction = int{right} - int{left};
  const int y_direction = int{down} - int{up};
  // A new direction starts its motion afresh; the old one has covered its
  // way until now.
  if (x_direction != x_.direction || y_direction != y_.direction) move_on(now_ns);
  for (auto [axis, direction] : {std::pair{&x_, x_direction}, std::pair{&y_, y_direction}}) {
    if (direction == axis->direction) continue;
    axis->direction = direction;
    axis->since_ns = now_ns;
    axis->travelled_px = 0;
  }
}

double PointerDrive::take_motion_px(Axis& axis, std::uint64_t now_ns) {
  if (axis.direction == 0) return 0;
  const double glide = glide_px(now_ns > axis.since_ns ? now_ns - axis.since_ns : 0);
  const double step = glide - axis.travelled_px;
  axis.travelled_px = glide;
  return axis.direction * step;
}

// The held directions carry the hand up to now, as far as the edges let them.
void PointerDrive::move_on(std::uint64_t now_ns) {
  x_units_ = std::clamp(x_units_ + take_motion_px(x_, now_ns) * kUnitsPerPxX, 0.0, double{kMouseDriverWidth - 1});
  y_units_ = std::clamp(y_units_ + take_motion_px(y_, now_ns) * kUnitsPerPxY, 0.0, double{kScreenHeightPx - 1});
}

DriverPoint PointerDrive::advance(std::uint64_t now_ns, DriverPoint from) {
  // The mouse or the program moved the pointer: the hand goes on from there.
  if (!placed_ || from.x != at_.x || from.y != at_.y) {
    x_units_ = from.x;
    y_units_ = from.y;
    placed_ = true;
  }
  move_on(now_ns);
  at_ = {static_cast<std::uint16_t>(std::floor(x_units_)), static_cast<std::uint16_t>(std::floor(y_units_))};
  return at_;
}

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/finger_mouse.h"

#include "platform/platform.h"

namespace platform {

FingerMouse::Effect FingerMouse::down(std::uint64_t now_ns, std::int64_t finger, Point at) {
  if (touching_) return {};
  touching_ = true;
  finger_ = finger;
  landed_ = at;
  landed_ns_ = now_ns;
  travelled_ = false;
  right_ = false;
  return {true, at};
}

FingerMouse::Effect FingerMouse::motion(std::uint64_t now_ns, std::int64_t finger, Point at) {
  if (!touching_ || finger != finger_) return {};
  Effect effect = update(now_ns);
  if (!right_ && !travelled_) {
    const long dx = at.x_pt - landed_.x_pt;
    const long dy = at.y_pt - landed_.y_pt;
    travelled_ = dx * dx + dy * dy > long{kTravelPt} * kTravelPt;
  }
  // Until it travels, the finger's wobble leaves the hand where it landed.
  if (right_ || travelled_) {
    effect.moves = true;
    effect.at = at;
  }
  return effect;
}

FingerMouse::Effect FingerMouse::up(std::uint64_t now_ns, std::int64_t finger, Point at) {
  if (!touching_ || finger != finger_) return {};
  Effect effect = motion(now_ns, finger, at);
  touching_ = false;
  if (right_) {
    right_ = false;
    effect.released = kButtonRight;
  } else if (!travelled_) {
    effect = {true, landed_, kButtonLeft, kButtonLeft}; // a tap
  }
  return effect;
}

FingerMouse::Effect FingerMouse::update(std::uint64_t now_ns) {
  if (!long_press_due(now_ns)) return {};
  right_ = true;
  return {true, landed_, kButtonRight, 0};
}

std::uint16_t FingerMouse::buttons() const { return right_ ? kButtonRight : 0; }

std::uint64_t FingerMouse::long_press_ns() const {
  return touching_ && !travelled_ && !right_ ? landed_ns_ + kLongPressNs : 0;
}

bool FingerMouse::long_press_due(std::uint64_t now_ns) const {
  const std::uint64_t due = long_press_ns();
  return due != 0 && now_ns >= due;
}

} // namespace platform

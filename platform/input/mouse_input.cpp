// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/input/mouse_input.h"

namespace platform {

void MouseInput::reset(std::uint64_t now_ns, DriverPoint at, std::uint16_t real_buttons) {
  pending_.clear();
  held_ = 0;
  for (std::size_t i = 0; i < kSources; ++i) {
    held_by_[i] &= real_buttons;
    ignored_[i] &= real_buttons;
    held_ |= held_by_[i];
  }
  reported_ = held_;
  latest_ = reported_at_ = last_read_at_ = at;
  last_read_ns_ = now_ns;
}

void MouseInput::move(DriverPoint at) { latest_ = at; }

void MouseInput::press(std::uint64_t now_ns, std::uint16_t bit, DriverPoint at, bool on_picture, Source source) {
  latest_ = at;
  const std::size_t s = index(source);
  if (source == Source::kMouse) stale_ &= static_cast<std::uint16_t>(~bit);
  if ((held_by_[s] | ignored_[s]) & bit) return;
  if (!on_picture) {
    ignored_[s] |= bit;
    return;
  }
  held_by_[s] |= bit;
  if (held_ & bit) return; // the other source holds it already
  held_ |= bit;
  // A second button within the chord window joins the first press.
  if (!pending_.empty() && pending_.back().press && now_ns < pending_.back().at_ns + kChordWindowNs) {
    pending_.back().buttons = held_;
    pending_.back().at = at;
    return;
  }
  add({now_ns, held_, at, true});
}

void MouseInput::release(std::uint64_t now_ns, std::uint16_t bit, DriverPoint at, bool on_picture, Source source) {
  latest_ = at;
  const std::size_t s = index(source);
  if (ignored_[s] & bit) {
    ignored_[s] &= static_cast<std::uint16_t>(~bit);
    return;
  }
  if (source == Source::kMouse && (stale_ & bit)) {
    // The press of this release was swallowed: the two are one click.
    stale_ &= static_cast<std::uint16_t>(~bit);
    if (!(held_ & bit) && on_picture) {
      add({now_ns, static_cast<std::uint16_t>(held_ | bit), at, false});
      add({now_ns, held_, at, false});
    }
    return;
  }
  if (!(held_by_[s] & bit)) return;
  held_by_[s] &= static_cast<std::uint16_t>(~bit);
  if (held_by_[1 - s] & bit) return; // the other source still holds it
  held_ &= static_cast<std::uint16_t>(~bit);
  add({now_ns, held_, at, false});
}

void MouseInput::reconcile(std::uint64_t now_ns, std::uint16_t real_buttons) {
  const std::size_t mouse = index(Source::kMouse);
  ignored_[mouse] &= real_buttons;
  const std::uint16_t missed = held_by_[mouse] & static_cast<std::uint16_t>(~real_buttons);
  if (missed == 0) return;
  stale_ |= missed;
  held_by_[mouse] &= real_buttons;
  const std::uint16_t before = held_;
  held_ = held_by_[mouse] | held_by_[index(Source::kHand)];
  if (held_ != before) add({now_ns, held_, latest_, false});
}

void MouseInput::set_position(DriverPoint at) { latest_ = reported_at_ = at; }

MouseInput::Read MouseInput::read(std::uint64_t now_ns) {
  // Reads this far apart are no wait: what came between them is forgotten,
  // and the buttons count as they are now, as the designed driver reports.
  if (now_ns - last_read_ns_ > kWaitingGapNs && !pending_.empty()) {
    const Change last = pending_.back();
    pending_.clear();
    if (held_ != reported_) {
      const bool only_added = (held_ & reported_) == reported_;
      pending_.push_back({last.at_ns, held_, latest_, only_added && last.press});
    }
  }
  last_read_ns_ = now_ns;
  Read read{reported_, latest_};
  if (pending_.empty()) {
    reported_ = held_;
    reported_at_ = latest_;
    read = {reported_, reported_at_};
  } else if (visible(pending_.front(), now_ns, pending_.size() == 1)) {
    reported_ = pending_.front().buttons;
    reported_at_ = pending_.front().at;
    pending_.pop_front();
    read = {reported_, reported_at_};
  }
  last_read_at_ = read.at;
  return read;
}

bool MouseInput::news(std::uint64_t now_ns) const {
  return !pending_.empty() && visible(pending_.front(), now_ns, pending_.size() == 1);
}

std::uint64_t MouseInput::next_visible_ns() const {
  if (pending_.size() == 1 && pending_.front().press) return pending_.front().at_ns + kChordWindowNs;
  return 0;
}

bool MouseInput::visible(const Change& change, std::uint64_t now_ns, bool last) const {
  // A lone press may still become a chord: it shows once its window is over.
  return !(last && change.press && now_ns < change.at_ns + kChordWindowNs);
}

void MouseInput::add(const Change& change) {
  if (pending_.size() == kMaxPending) pending_.pop_front();
  pending_.push_back(change);
}

} // namespace platform

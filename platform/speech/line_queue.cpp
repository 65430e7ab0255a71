// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/line_queue.h"

namespace platform {

void LineQueue::push(const char* text, bool interrupt) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || most_ == 0) return;
    bool stop_first = interrupt;
    if (interrupt) lines_.clear();
    if (lines_.size() == most_) {
      const bool dropped_interrupt = lines_.front().interrupt;
      lines_.pop_front();
      if (dropped_interrupt && lines_.empty()) stop_first = true;
      if (dropped_interrupt && !lines_.empty()) lines_.front().interrupt = true;
    }
    lines_.push_back({text, stop_first});
  }
  ready_.notify_one();
}

std::optional<Line> LineQueue::take() {
  std::unique_lock<std::mutex> lock(mutex_);
  ready_.wait(lock, [this] { return closed_ || !lines_.empty(); });
  if (closed_) return std::nullopt;
  Line line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void LineQueue::close() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    lines_.clear();
  }
  ready_.notify_all();
}

} // namespace platform

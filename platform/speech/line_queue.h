// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The lines on their way from the program's thread to the system's speech,
// which takes them on a thread of its own. Handing a line on never waits
// for the speech: the lock is held only to copy the line in or out. An
// interrupting line drops the lines still waiting, and tells the speech
// to stop what it is saying first. The queue keeps the newest few lines:
// a speech that has stopped answering cannot make them pile up.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/speech/voice.h"

namespace platform {

class LineQueue {
public:
  explicit LineQueue(std::size_t most) : most_(most) {}

  // From the program's thread.
  void push(const char* text, bool interrupt);
  // From the speech's thread: waits for the next line, or nothing once
  // the queue is closed. Its interrupt says that what is being said stops
  // first (a line dropped for want of room passes its interrupt on).
  std::optional<Line> take();
  // The speech is gone for good: the lines waiting and all later ones are
  // dropped.
  void close();

private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Line> lines_;
  std::size_t most_;
  bool closed_ = false;
};

} // namespace platform

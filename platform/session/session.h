// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded session: every answer the platform gave the program (mouse
// driver reads, keys, random numbers, the clock, waits) and, at each read,
// a hash of the picture, in a text file of one event a line, in the order
// the program asked:
//   vortane-session 1
//   clock 1766285000
//   seed 1766285000
//   read 1 312 90 5f3a...   buttons, driver x, y, picture hash (16 hex digits)
//   wait 40
//   random 1882364
//   key
//   card                    K asked for the keys card, and the click wait shows it
//   end 0                   the program's exit code, the last line
// vortane-record writes one from the SDL program; vortane-replay plays it
// on the headless platform. A session without a card line is one in which
// K never asked for the card, as every session recorded before the card.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace session {

inline constexpr const char* kHeader = "vortane-session 1";
// The longest line the recorder writes is "read 7 639 199" and a hash (31
// characters); a longer one is no event, whatever it holds.
inline constexpr std::size_t kLongestLine = 40;
// vortane-record's exit code when the recording could not be written whole
// and the program itself ended with 0.
inline constexpr int kRecordingFailed = 2;

// FNV-1a (64 bits) over the framebuffer and then the colour table, as the
// platform holds them now.
std::uint64_t picture_hash();

// Opens the file and records into it from now on, in whole lines, each
// read written out at once so that a session that ends in a crash keeps
// what led to it. False with the reason when the file cannot be opened. A
// write that fails later is reported on standard error at once; the
// program plays on unrecorded, and its end gives kRecordingFailed.
bool start_recording(const char* path, std::string& error);

enum class Kind { Read, Wait, Random, Seed, Clock, Key, Card, End };

struct Event {
  Kind kind = Kind::Key;
  platform::MouseDriverState state{}; // Read
  std::uint64_t picture = 0;          // Read
  std::uint32_t value = 0;            // Wait (ms), Seed, Clock (seconds), End (exit code)
  int random = 0;                     // Random: 0 to INT_MAX, as the platform promises
};

// One line of a session, without its line end: empty when it is an event,
// otherwise what is wrong with it.
std::string parse_event(std::string_view line, Event& event);

// Reads a session file one event at a time, in constant memory.
class Reader {
public:
  enum class Next {
    Event, // an event, in `event`
    End,   // the file ends after a whole line
    Cut,   // the last line stops without its line end: it was cut short
    Error, // the file cannot be read, or a line is no event: `error` says which
  };
  // Takes an open file (closed by the caller) whose first line has not
  // been read; `name` names it in messages.
  Reader(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  // Reads the first line: false, with the reason, when it is not the header.
  bool read_header(std::string& error);
  Next next(Event& event, std::string& error);
  // The number of the line that next() read last (the header is line 1).
  std::uint64_t line() const { return line_; }

private:
  enum class Line { Whole, Last, Cut, TooLong, Unreadable };
  Line read_line(std::string& text);
  std::FILE* file_;
  std::string name_;
  std::uint64_t line_ = 0;
  bool after_end_ = false;
};

} // namespace session

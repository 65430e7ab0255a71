// A recorded session: every answer the platform gave the program (mouse
// driver reads, keys, random numbers, the clock, waits) and, at each read,
// a hash of the picture, in a text file of one event a line:
//   vortane-session 1
//   clock 1766285000
//   read 1 312 90 5f3a...   buttons, driver x, y, picture hash (hex)
//   wait 40
//   random 1882364
//   key
// vortane-record writes one from the SDL program; vortane-replay plays it
// on the headless platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace session {

inline constexpr const char* kHeader = "vortane-session 1";

// FNV-1a (64 bits) over the framebuffer and then the colour table, as the
// platform holds them now.
std::uint64_t picture_hash();

// Opens the file and records into it from now on, each read written out at
// once so that a session that ends in a crash keeps what led to it.
bool start_recording(const char* path, std::string& error);

struct Read {
  platform::MouseDriverState state;
  std::uint64_t picture;
  unsigned waited_ms; // the waits since the read before
};

struct Session {
  std::uint32_t clock_seconds = 0;
  std::vector<Read> reads;
  std::vector<int> random_numbers;
  int keys = 0;
};

// Reads a recorded session; false with the reason when it is not one.
bool load(const char* path, Session& session, std::string& error);

} // namespace session

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hook of the session recorder: an implementation of the platform
// reports through it what it answered the program, so that a separate
// program of the build (vortane-record) can write a session down. The
// game never sets it; with no recorder every call below does nothing but
// hand its value through.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

// One recorder stands for the whole session: it is reached through
// session_recorder and never copied, so no copy sliced to this base can
// take its place.
class Recorder {
public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  virtual ~Recorder() = default;
  virtual void mouse_read(const MouseDriverState& state) = 0; // the picture is as the read found it
  virtual void key_waited() = 0;                              // a key ended the key wait
  virtual void random_number(int value) = 0;
  virtual void random_seeded(unsigned seed) = 0;
  virtual void clock_read(std::uint32_t seconds) = 0;
  virtual void waited(unsigned duration_ms) = 0;
  virtual void keys_card_shown() = 0; // the click wait found the keys card asked for
  // The program ends with this code; returns the code to end with (a
  // recording that could not be written whole makes it non-zero).
  virtual int program_ends(int exit_code) = 0;
};

inline Recorder* session_recorder = nullptr;

inline MouseDriverState recorded_read(const MouseDriverState& state) {
  if (session_recorder) session_recorder->mouse_read(state);
  return state;
}
inline void record_key() {
  if (session_recorder) session_recorder->key_waited();
}
inline int recorded_random(int value) {
  if (session_recorder) session_recorder->random_number(value);
  return value;
}
inline void record_seed(unsigned seed) {
  if (session_recorder) session_recorder->random_seeded(seed);
}
inline std::uint32_t recorded_clock(std::uint32_t seconds) {
  if (session_recorder) session_recorder->clock_read(seconds);
  return seconds;
}
inline bool recorded_card(bool asked) {
  if (asked && session_recorder) session_recorder->keys_card_shown();
  return asked;
}
inline void record_wait(unsigned duration_ms) {
  if (session_recorder) session_recorder->waited(duration_ms);
}
inline int recorded_end(int exit_code) {
  if (session_recorder == nullptr) return exit_code;
  Recorder* recorder = session_recorder;
  session_recorder = nullptr; // the end is told once
  return recorder->program_ends(exit_code);
}

} // namespace platform

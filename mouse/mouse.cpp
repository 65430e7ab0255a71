// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouse/mouse.h"

#include "platform/platform.h"

namespace mouse {

MOUEVENTINFO MOUSE_EVENT_BUFFER;
std::int16_t MOUSE_HANDLE = kClosedHandle;

namespace {

constexpr std::int16_t kOpenHandle = 0;
constexpr std::int16_t kNoDriver = -1;

bool is_open() { return MOUSE_HANDLE != kClosedHandle; }

std::uint16_t flags_of(std::uint16_t buttons) {
  std::uint16_t fs = 0;
  if (buttons & platform::kButtonLeft) fs += kLeftFlag;
  if (buttons & platform::kButtonRight) fs += kRightFlag;
  return fs;
}

} // namespace

std::int16_t mouse_open(std::int16_t row, std::int16_t col) {
  MOUSE_HANDLE = kClosedHandle;
  if (!platform::mouse_vector_installed()) return kClosedHandle;
  if (platform::mouse_reset() != platform::kMouseDriverPresent) return kClosedHandle;
  platform::mouse_set_position(static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(row));
  MOUSE_HANDLE = kOpenHandle;
  return kOpenHandle;
}

// The flags are those of the first read; with flag 1 the position is where
// every button, the middle one included, was let go.
std::int16_t mouse_read(std::int16_t flag) {
  if (!is_open()) return kNoDriver;
  MOUSE_EVENT_BUFFER.fs = 0;
  platform::MouseDriverState state = platform::mouse_state();
  if (state.buttons != 0) {
    MOUSE_EVENT_BUFFER.fs = flags_of(state.buttons);
    if (flag == kWaitForRelease)
      while (state.buttons != 0) state = platform::mouse_state();
  }
  MOUSE_EVENT_BUFFER.row = state.y;
  MOUSE_EVENT_BUFFER.col = static_cast<std::uint16_t>(state.x >> 1);
  return static_cast<std::int16_t>(MOUSE_EVENT_BUFFER.fs);
}

void mouse_close() {
  if (is_open()) platform::mouse_hide_pointer();
  MOUSE_HANDLE = kClosedHandle;
}

void mouse_position(std::int16_t row, std::int16_t col) {
  if (is_open()) platform::mouse_set_position(static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(row));
}

void mouse_show() {
  if (is_open()) platform::mouse_show_pointer();
}

void mouse_hide() {
  if (is_open()) platform::mouse_hide_pointer();
}

void WaitBtn() {
  do mouse_read(kWaitForRelease);
  while (MOUSE_EVENT_BUFFER.fs == 0);
}

void ClearBtn() { MOUSE_EVENT_BUFFER.fs = 0; }

} // namespace mouse

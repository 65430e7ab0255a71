// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mouse module: the mouse driver, polled, and the record of the last
// mouse event that every other module reads.
#pragma once

#include <cstdint>

namespace mouse {

// Names are the design's: the driver's procedures lower case with an
// underscore, its helpers capitalised, its variables upper case with the
// prefix MOUSE_.

// Button flags of the record: the left and the right button.
inline constexpr std::uint16_t kLeftFlag = 4;
inline constexpr std::uint16_t kRightFlag = 16;
// MOUSE_HANDLE while no driver is open; 0 while one is.
inline constexpr std::int16_t kClosedHandle = 255;
// mouse_read's flag: wait until every button is up before the read.
inline constexpr std::int16_t kWaitForRelease = 1;

// The record of the last mouse event, read by every other module: the
// button flags of the last read (4 left, 16 right, 20 both; the middle
// button counts for nothing), and the screen position of the last read.
struct MOUEVENTINFO {
  std::uint16_t fs;   // button flags of the last read: 4 left, 16 right
  std::uint32_t time; // never set
  std::uint16_t row;  // 0-199
  std::uint16_t col;  // 0-319
};

// The one record, and whether the driver is open.
extern MOUEVENTINFO MOUSE_EVENT_BUFFER;
extern std::int16_t MOUSE_HANDLE;

// Resets the driver and puts its pointer at (row, col): 0 when a driver
// answered, 255 when none did (then nothing else acts).
std::int16_t mouse_open(std::int16_t row, std::int16_t col);
// Reads the buttons and the position into the record and gives the flags;
// with kWaitForRelease, a read that sees a button down waits until all
// are up, and the position is where they were let go. -1 without a driver.
std::int16_t mouse_read(std::int16_t flag);
void mouse_close();
// Driver calls the game does not use: the pointer's position, the
// driver's own pointer shown and hidden.
void mouse_position(std::int16_t row, std::int16_t col);
void mouse_show();
void mouse_hide();
// Waits for a fresh click of the left or the right button, released;
// its flags stay in the record.
void WaitBtn();
// Clears the flags of the record; the position stays, so the handlers of
// one pass of the click loop all test the same click.
void ClearBtn();

} // namespace mouse

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The software mouse cursor: the hand drawn over the screen with a copy of
// the pixels beneath it. Near the right and bottom edges the rectangle is
// clipped, and the save, the draw and the restore cover the same pixels.
#include "graphics/graphics.h"
#include "mouse/mouse.h"

namespace graphics {

std::uint8_t* Hand;
std::uint8_t HandBuffer[kHandPx * kHandPx];

void ShowMouse() {
  const auto col = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col);
  const auto row = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row);
  saveshape(HandBuffer, col, row, kHandPx, kHandPx);
  showshapeT(Hand, col, row, kHandPx, kHandPx);
}

void HideMouse() {
  restoreshape(HandBuffer, static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col),
               static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row), kHandPx, kHandPx);
}

} // namespace graphics

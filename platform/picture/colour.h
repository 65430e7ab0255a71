// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour table's 6-bit components as the 8-bit ones of a display.
#pragma once

#include <cstdint>

namespace platform {

// The adapter's digital-to-analogue converter spreads 0-63 over the whole
// range by repeating the bits: the six bits on top, their two highest bits
// again below them. 0 stays 0, 63 becomes 255, and every step is 4 or 5.
constexpr std::uint8_t expand_component(std::uint8_t value) {
  value &= 0x3F;
  return static_cast<std::uint8_t>((value << 2) | (value >> 4));
}

} // namespace platform

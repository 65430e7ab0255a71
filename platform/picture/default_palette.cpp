// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>

#include "platform/common.h"

namespace platform {
namespace {

constexpr std::uint8_t kTextColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr std::uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// One ring of the hue wheel: 24 hues from blue round through red, green
// and back, between a low and a high component value.
void hue_ring(std::uint8_t* entry, int low, int high) {
  const int step = (high - low) / 4;
  const int ramp[] = {low, low + step, low + 2 * step, low + 3 * step, high};
  // Each component follows the same up-hold-down pattern, shifted by a third.
  auto component = [&](int hue) {
    hue = (hue % 24 + 24) % 24;
    if (hue < 4) return ramp[hue];
    if (hue < 12) return high;
    if (hue < 16) return ramp[16 - hue];
    return low;
  };
  for (int hue = 0; hue < 24; ++hue) {
    entry[hue * 3 + 0] = static_cast<std::uint8_t>(component(hue + 4));  // red
    entry[hue * 3 + 1] = static_cast<std::uint8_t>(component(hue - 4));  // green
    entry[hue * 3 + 2] = static_cast<std::uint8_t>(component(hue + 12)); // blue
  }
}

} // namespace

void default_palette(std::uint8_t* table) {
  std::memset(table, 0, 768);
  std::memcpy(table, kTextColours, sizeof kTextColours);
  for (int i = 0; i < 16; ++i) table[(16 + i) * 3 + 0] = table[(16 + i) * 3 + 1] = table[(16 + i) * 3 + 2] = kGreys[i];
  constexpr int kRings[9][2] = {{0, 63}, {31, 63}, {45, 63}, {0, 28}, {14, 28}, {20, 28}, {0, 16}, {8, 16}, {11, 16}};
  for (int ring = 0; ring < 9; ++ring) hue_ring(table + (32 + ring * 24) * 3, kRings[ring][0], kRings[ring][1]);
}

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The eleven shapes of the shape file, and the icon of the game.
#pragma once

#include <array>

#include "canvas.h"

namespace art {

Canvas make_hand();
Canvas make_die(int value); // 1-6
Canvas make_cup();
Canvas make_about_panel();
Canvas make_players_panel();
std::array<Canvas, 10> make_digits();
Canvas make_icon(int size_px = 64); // size_px square, colour 0 transparent

// The shape file's contents, in file order.
struct Shapes {
  Canvas hand;
  Canvas about;
  Canvas players;
  Canvas cup;
  std::array<Canvas, 6> dice; // values 1-6
  std::array<Canvas, 10> digits;
};
Shapes make_shapes();

} // namespace art

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The background picture: the felt table, the score sheet with its box
// titles and player columns, the wooden rack with the four buttons, and
// the cup at rest.
#pragma once

#include "canvas.h"

namespace art {

Canvas make_picture();

// Wooden planks with their grain, as the rack of the buttons is made of.
void draw_wood(Canvas& c, int x0, int y0, int x1, int y1);

} // namespace art

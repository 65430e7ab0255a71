// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lettering for the art: a narrow capital font of seven rows for the box
// titles, buttons and hints, and the console font for larger words.
#pragma once

#include <functional>
#include <string_view>

#include "canvas.h"

namespace art {

inline constexpr int kSmallFontHeightPx = 7;

// Width in pixels of a text in the small font (one blank column between letters).
int small_text_width(std::string_view text);
// Draws capitals, digits and a little punctuation; returns the width drawn.
int draw_small_text(Canvas& canvas, int x, int y, std::string_view text, int colour);
// Centred on the column centre_x.
void draw_small_text_centred(Canvas& canvas, int centre_x, int y, std::string_view text, int colour);

// The 8 x 8 console font, each pixel scaled to scale x scale; the colour
// may change with the pixel row of the letter (0 to 8 * scale - 1).
using RowColour = std::function<int(int row)>;
void draw_console_text(Canvas& canvas, int x, int y, std::string_view text, const RowColour& colour, int scale = 1);
int console_text_width(std::string_view text, int scale = 1);

} // namespace art

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture at the side of the Windows installer's welcome and finish
// pages, and the BMP file that NSIS takes it as.
#pragma once

#include <string>

#include "canvas.h"
#include "png_writer.h"

namespace art {

// NSIS's welcome and finish pages show a picture of 164 x 314 pixels: this
// one is drawn at half that size and shown doubled, as the game's own
// pixels are.
inline constexpr int kInstallerPictureScale = 2;
inline constexpr int kInstallerPictureWidthPx = 164 / kInstallerPictureScale;
inline constexpr int kInstallerPictureHeightPx = 314 / kInstallerPictureScale;

// A strip of the game's table: the rack's wood with the name plate, the cup
// and five sixes thrown out of it, and the score sheet's VORTANE row with
// its 50, in the game's colours and shapes.
Canvas make_installer_picture();

// An uncompressed 24-bit Windows bitmap, rows bottom to top; false (with a
// message on standard error) on failure.
bool write_bmp(const std::string& path, const RgbaImage& image);

} // namespace art

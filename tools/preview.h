// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PNG views of the art as the game shows it: the table in play, the panels,
// the end of a game, a help page, every shape, and the icon; and the
// Windows installer's side picture.
#pragma once

#include <filesystem>

#include "canvas.h"
#include "palette.h"
#include "shapes.h"

namespace art {

bool write_previews(const std::filesystem::path& folder, const Palette& palette, const Canvas& picture,
                    const Shapes& shapes);

} // namespace art

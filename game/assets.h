// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Asset files: the picture and shape blocks, the shape directory, and the
// fatal messages when memory or a file is missing.
#pragma once

namespace game {

// Allocates the picture block (ScrnBufr) and the shape block; a refused
// block is fatal (exit code 1).
void allocate();
// Points the shape directory (Hand, About, ... Numbers) into the shape block.
void indexes();
// A one-line message on the screen, a wait for a key.
void showerror(const char* msg);
// Reads the picture file: the colour table into palette, the picture into
// ScrnBufr. A missing file is fatal (exit code 3).
void readpic();
// Reads the shape file into the shape block; a missing file is fatal.
void readshapes();

} // namespace game

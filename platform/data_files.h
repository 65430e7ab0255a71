// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names of the program's two data files, the only place that says
// them: the game opens them by these names, the data folder is known by
// them, the art tool writes them, and the build reads them from here
// (cmake/data_files.cmake) for its own steps and the page's.
#pragma once

namespace platform {

// 12 characters and the NUL, as the design sizes its names.
inline constexpr char kPictureFileName[13] = "VORTANE2.VGA"; // colour table and background picture
inline constexpr char kShapeFileName[13] = "VORTANE2.SHP";   // cursor, panels, cup, die faces, digits
inline constexpr const char* kDataFileNames[] = {kPictureFileName, kShapeFileName};

} // namespace platform

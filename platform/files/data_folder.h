// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program reads its two data files from. The current folder
// comes first, as always; an installed program whose current folder lacks
// them reads them from its installed data folder, which is found from the
// executable's own location (never from a variable or an argument). Both
// files are read from the one folder, so that a missing one is named for
// the folder that holds the other.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/data_files.h"

namespace platform {

// The folder to change to before the data files are opened, or nothing
// when the program stays where it is; `executable_folder` is the folder
// that the running executable lies in, as the platform tells it. The first
// of these wins: the current folder ("") with both files; the installed
// folder (`executable_folder` joined with `from_executable`) with both; the
// current folder with one of them; the installed folder with one of them,
// so that the file missing there is the one named; else the current
// folder, whose missing picture file is named as ever. An executable whose
// folder is unknown or not absolute has no installed folder.
std::optional<std::filesystem::path>
data_folder_to_enter(const std::filesystem::path& executable_folder, std::string_view from_executable,
                     const std::function<int(const std::filesystem::path&)>& data_files_in);

// How many of the two data files a folder ("" for the current one) holds.
int data_files_in(const std::filesystem::path& folder);

// Changes to the installed data folder when the current folder lacks the
// data files. The program writes no files, so the change is safe. Once.
void enter_data_folder(const std::filesystem::path& executable_folder);

} // namespace platform

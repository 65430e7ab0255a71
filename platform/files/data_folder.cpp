// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/files/data_folder.h"

#include <iterator>
#include <system_error>

// How the installed data folder lies from the executable's folder; set by
// the build for its install layout. Without it there is no installed folder.
#ifndef VORTANE_DATA_FROM_EXECUTABLE
#define VORTANE_DATA_FROM_EXECUTABLE ""
#endif

namespace platform {

std::optional<std::filesystem::path>
data_folder_to_enter(const std::filesystem::path& executable_folder, std::string_view from_executable,
                     const std::function<int(const std::filesystem::path&)>& data_files_in) {
  constexpr int kBoth = static_cast<int>(std::size(kDataFileNames));
  const int here = data_files_in({});
  if (here == kBoth) return std::nullopt;
  if (from_executable.empty() || !executable_folder.is_absolute()) return std::nullopt;
  std::filesystem::path folder = (executable_folder / from_executable).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path(); // "bin/." is "bin/", named as "bin"
  const int installed = data_files_in(folder);
  if (installed == kBoth || (here == 0 && installed > 0)) return folder;
  return std::nullopt;
}

int data_files_in(const std::filesystem::path& folder) {
  int count = 0;
  for (const char* name : kDataFileNames) {
    std::error_code error;
    // Whatever lies there under the name counts: a file that is there but
    // cannot be read is reported as such, for the folder it is in.
    if (std::filesystem::exists(folder.empty() ? std::filesystem::path(name) : folder / name, error)) ++count;
  }
  return count;
}

void enter_data_folder(const std::filesystem::path& executable_folder) {
  static bool entered = false;
  if (entered) return;
  entered = true;
  const auto folder = data_folder_to_enter(executable_folder, VORTANE_DATA_FROM_EXECUTABLE, data_files_in);
  if (!folder) return;
  std::error_code error;
  std::filesystem::current_path(*folder, error); // on failure, the files are missing as before
}

} // namespace platform

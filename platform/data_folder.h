// Where the program reads its two data files from. The current folder
// comes first, as always; an installed program whose current folder lacks
// them reads them from its installed data folder, which is found from the
// executable's own location (never from a variable or an argument).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// The names of the program's two data files.
inline constexpr const char* kDataFileNames[] = {"VORTANE2.VGA", "VORTANE2.SHP"};

// The folder to change to before the data files are opened, or nothing
// when the program stays where it is: when the current folder ("") holds
// the data files, when the executable's location is unknown or not
// absolute, and when the installed folder (executable's folder joined with
// `from_executable`) lacks them too, so that the missing file is reported
// for the current folder as ever.
std::optional<std::filesystem::path>
data_folder_to_enter(const std::filesystem::path& executable, std::string_view from_executable,
                     const std::function<bool(const std::filesystem::path&)>& holds_data_files);

// Whether a folder ("" for the current one) holds both data files.
bool holds_data_files(const std::filesystem::path& folder);

// The absolute path of the running executable, as the system tells it;
// empty where it cannot.
std::filesystem::path executable_path();

// Changes to the installed data folder when the current folder lacks the
// data files. The program writes no files, so the change is safe. Once.
void enter_data_folder();

} // namespace platform

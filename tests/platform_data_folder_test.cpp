// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program reads its data files from: the current folder first,
// then the installed data folder beside the executable; and the system's
// part, on a real folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/files/data_folder.h"

namespace {

namespace fs = std::filesystem;

struct FolderCase {
  const char* what;
  const char* executable_folder; // as the platform tells it, with its separator
  const char* from_executable;
  std::map<std::string, int> files_in; // how many data files a folder holds; "" is the current folder
  const char* expected;                // nullptr: stay where it is
};

const FolderCase kFolderCases[] = {
#if defined(_WIN32)
    {"beside the exe, started from another folder",
     "C:\\Games\\Vortane\\",
     ".",
     {{"C:\\Games\\Vortane", 2}},
     "C:\\Games\\Vortane"},
    {"a folder with spaces",
     "C:\\Program Files\\Vortane 1.0\\",
     ".",
     {{"C:\\Program Files\\Vortane 1.0", 2}},
     "C:\\Program Files\\Vortane 1.0"},
    {"the current folder first", "C:\\Games\\Vortane\\", ".", {{"", 2}, {"C:\\Games\\Vortane", 2}}, nullptr},
    {"no files beside the exe either", "C:\\Games\\Vortane\\", ".", {}, nullptr},
    {"only the picture beside the exe: its shape file is the one missing",
     "C:\\Games\\Vortane\\",
     ".",
     {{"C:\\Games\\Vortane", 1}},
     "C:\\Games\\Vortane"},
#else
    {"the Debian package",
     "/usr/games/",
     "../share/games/vortane",
     {{"/usr/share/games/vortane", 2}},
     "/usr/share/games/vortane"},
    {"a prefix with a space and a %",
     "/opt/my 100% games/bin/",
     "../share/vortane",
     {{"/opt/my 100% games/share/vortane", 2}},
     "/opt/my 100% games/share/vortane"},
    {"the data beside the executable", "/home/p/vortane/", ".", {{"/home/p/vortane", 2}}, "/home/p/vortane"},
    {"only one file beside the executable: the other is the one missing",
     "/home/p/vortane/",
     ".",
     {{"/home/p/vortane", 1}},
     "/home/p/vortane"},
    {"one file here, both installed",
     "/usr/games/",
     "../share/games/vortane",
     {{"", 1}, {"/usr/share/games/vortane", 2}},
     "/usr/share/games/vortane"},
    {"one file here, one installed: the current folder's missing one",
     "/usr/games/",
     "../share/games/vortane",
     {{"", 1}, {"/usr/share/games/vortane", 1}},
     nullptr},
    {"the current folder first",
     "/usr/games/",
     "../share/games/vortane",
     {{"", 2}, {"/usr/share/games/vortane", 2}},
     nullptr},
    {"missing in both: the current folder's message", "/usr/games/", "../share/games/vortane", {}, nullptr},
    {"only another folder holds them", "/usr/games/", "../share/games/vortane", {{"/usr/share/vortane", 2}}, nullptr},
    {"a relative executable folder is not trusted",
     "games/",
     "../share/games/vortane",
     {{"share/games/vortane", 2}},
     nullptr},
    {"no installed folder built in", "/usr/games/", "", {{"/usr/games", 2}}, nullptr},
#endif
    {"the executable's location unknown", "", ".", {{".", 2}}, nullptr},
};

TEST(DataFolder, CurrentFolderFirstThenTheInstalledOneBothFilesFromOne) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.what);
    const auto files_in = [&c](const fs::path& folder) {
      const auto found = c.files_in.find(folder.string());
      return found == c.files_in.end() ? 0 : found->second;
    };
    const auto folder = platform::data_folder_to_enter(c.executable_folder, c.from_executable, files_in);
    if (c.expected == nullptr) {
      EXPECT_FALSE(folder.has_value()) << folder->string();
    } else {
      ASSERT_TRUE(folder.has_value());
      EXPECT_EQ(folder->string(), c.expected);
    }
  }
}

// A fresh folder of the system's temporary folder, removed at the end.
class DataFolderOnDisk : public testing::Test {
protected:
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = fs::temp_directory_path() / ("vortane-data-folder-" + std::to_string(stamp));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void put(const char* name) { std::ofstream(folder_ / name, std::ios::binary) << "x"; }
  fs::path folder_;
};

TEST_F(DataFolderOnDisk, CountsTheDataFilesOfAFolder) {
  EXPECT_EQ(platform::data_files_in(folder_), 0);
  put("VORTANE2.SHP");
  EXPECT_EQ(platform::data_files_in(folder_), 1);
  put("VORTANE2.VGA");
  EXPECT_EQ(platform::data_files_in(folder_), 2);
  EXPECT_EQ(platform::data_files_in(folder_ / "absent"), 0);
}

TEST_F(DataFolderOnDisk, TheCurrentFolderIsAskedByEmptyPath) {
  put("VORTANE2.VGA");
  put("VORTANE2.SHP");
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const int files = platform::data_files_in({});
  fs::current_path(before);
  EXPECT_EQ(files, 2);
}

} // namespace

// Where the program reads its data files from: the current folder first,
// then the installed data folder beside the executable; and the system's
// part, on a real folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/data_folder.h"

namespace {

namespace fs = std::filesystem;

struct FolderCase {
  const char* what;
  const char* executable;
  const char* from_executable;
  std::set<std::string> folders_with_files; // "" is the current folder
  const char* expected;                     // nullptr: stay where it is
};

const FolderCase kFolderCases[] = {
#if defined(_WIN32)
    {"beside the exe, started from another folder",
     "C:\\Games\\Vortane\\vortane.exe",
     ".",
     {"C:\\Games\\Vortane"},
     "C:\\Games\\Vortane"},
    {"a folder with spaces",
     "C:\\Program Files\\Vortane 1.0\\vortane.exe",
     ".",
     {"C:\\Program Files\\Vortane 1.0"},
     "C:\\Program Files\\Vortane 1.0"},
    {"the current folder first", "C:\\Games\\Vortane\\vortane.exe", ".", {"", "C:\\Games\\Vortane"}, nullptr},
    {"no files beside the exe either", "C:\\Games\\Vortane\\vortane.exe", ".", {}, nullptr},
#else
    {"the Debian package",
     "/usr/games/vortane",
     "../share/games/vortane",
     {"/usr/share/games/vortane"},
     "/usr/share/games/vortane"},
    {"a prefix with a space and a %",
     "/opt/my 100% games/bin/vortane",
     "../share/vortane",
     {"/opt/my 100% games/share/vortane"},
     "/opt/my 100% games/share/vortane"},
    {"the data beside the executable", "/home/p/vortane/vortane", ".", {"/home/p/vortane"}, "/home/p/vortane"},
    {"the current folder first",
     "/usr/games/vortane",
     "../share/games/vortane",
     {"", "/usr/share/games/vortane"},
     nullptr},
    {"missing in both: the current folder's message", "/usr/games/vortane", "../share/games/vortane", {}, nullptr},
    {"only another folder holds them", "/usr/games/vortane", "../share/games/vortane", {"/usr/share/vortane"}, nullptr},
    {"a relative executable path is not trusted",
     "games/vortane",
     "../share/games/vortane",
     {"share/games/vortane"},
     nullptr},
    {"no installed folder built in", "/usr/games/vortane", "", {"/usr/games"}, nullptr},
#endif
    {"the executable's location unknown", "", ".", {"."}, nullptr},
};

TEST(DataFolder, CurrentFolderFirstThenTheInstalledOne) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.what);
    const auto holds = [&c](const fs::path& folder) { return c.folders_with_files.count(folder.string()) > 0; };
    const auto folder = platform::data_folder_to_enter(c.executable, c.from_executable, holds);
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

TEST_F(DataFolderOnDisk, BothFilesMakeADataFolder) {
  EXPECT_FALSE(platform::holds_data_files(folder_));
  put("VORTANE2.VGA");
  EXPECT_FALSE(platform::holds_data_files(folder_)) << "the shape file is missing";
  put("VORTANE2.SHP");
  EXPECT_TRUE(platform::holds_data_files(folder_));
  EXPECT_FALSE(platform::holds_data_files(folder_ / "absent"));
}

TEST_F(DataFolderOnDisk, TheCurrentFolderIsAskedByEmptyPath) {
  put("VORTANE2.VGA");
  put("VORTANE2.SHP");
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const bool holds = platform::holds_data_files({});
  fs::current_path(before);
  EXPECT_TRUE(holds);
}

TEST(DataFolder, ExecutablePathNamesThisTestProgram) {
  const fs::path path = platform::executable_path();
  ASSERT_TRUE(path.is_absolute()) << path.string();
  EXPECT_TRUE(fs::is_regular_file(path)) << path.string();
  EXPECT_EQ(path.stem().string(), "test_platform_data_folder");
}

} // namespace

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file services of platform/file.h on this system: what opens under a
// name, and what counted reads deliver.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/file.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder of the system's temporary folder, removed at the end.
class FileServices : public testing::Test {
protected:
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = fs::temp_directory_path() / ("vortane-file-" + std::to_string(stamp));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  fs::path folder_;
};

TEST_F(FileServices, OnlyARegularFileOpens) {
  put("file", "x");
  fs::create_directory(folder_ / "folder");
#ifndef _WIN32
  // Were it opened as a file, a FIFO without a writer would hold the open
  // or the read for good: the case would never end.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
#endif
  struct Case {
    std::string name;
    bool opens;
  };
  const Case cases[] = {
      {path("file"), true},
      {path("absent"), false},
      {path("folder"), false},
#ifdef _WIN32
      {"NUL", false},
#else
      {path("fifo"), false}, {"/dev/null", false},    {"/dev/zero", false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::FileHandle file = platform::open_file(c.name.c_str());
    EXPECT_EQ(file != platform::kNoFile, c.opens);
    if (file != platform::kNoFile) platform::close_file(file);
  }
}

TEST_F(FileServices, CountedReadsFollowEachOtherAndStopAtTheEnd) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7 + 1));
  put("data", bytes);
  const platform::FileHandle file = platform::open_file(path("data").c_str());
  ASSERT_NE(file, platform::kNoFile);
  struct Read {
    std::size_t asked;
    std::size_t delivered;
  };
  // From the first byte on: two whole blocks, one cut short by the end of
  // the file, and nothing after it.
  const Read reads[] = {{768, 768}, {100, 100}, {500, 132}, {10, 0}};
  std::size_t offset = 0;
  for (const Read& r : reads) {
    SCOPED_TRACE(r.asked);
    std::vector<char> block(r.asked, '\0');
    ASSERT_EQ(platform::read_block(file, block.data(), r.asked), r.delivered);
    EXPECT_EQ(std::string(block.data(), r.delivered), bytes.substr(offset, r.delivered));
    // A short read leaves the rest of the block as it was.
    EXPECT_EQ(std::string(block.data() + r.delivered, r.asked - r.delivered), std::string(r.asked - r.delivered, '\0'));
    offset += r.delivered;
  }
  platform::close_file(file);
}

TEST_F(FileServices, NoTextTranslation) {
  const std::string bytes("a\r\nb\nc\x1a"
                          "d\0e",
                          10);
  put("binary", bytes);
  const platform::FileHandle file = platform::open_file(path("binary").c_str());
  ASSERT_NE(file, platform::kNoFile);
  char block[16] = {};
  ASSERT_EQ(platform::read_block(file, block, sizeof block), bytes.size());
  EXPECT_EQ(std::string(block, bytes.size()), bytes);
  platform::close_file(file);
}

} // namespace

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the picture and shape files into their blocks: the offsets of the
// shape directory, the fatal paths with their messages and exit codes, and
// short files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "platform/headless/headless.h"

namespace game {
extern void* (*AllocateBlock)(std::size_t count, std::size_t size);
} // namespace game

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPictureFileBytes = 64'768;
constexpr std::size_t kShapeFileBytes = 28'962;

// A byte pattern that differs from its neighbours and is never 0.
std::uint8_t pattern(std::size_t offset, int seed) {
  return static_cast<std::uint8_t>(1 + (offset * 7 + offset / 251 + static_cast<std::size_t>(seed)) % 255);
}

std::vector<std::uint8_t> patterned(std::size_t bytes, int seed) {
  std::vector<std::uint8_t> data(bytes);
  for (std::size_t i = 0; i < bytes; ++i) data[i] = pattern(i, seed);
  return data;
}

void write_file(const char* name, const std::vector<std::uint8_t>& data) {
  std::FILE* file = std::fopen(name, "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), file), data.size());
  std::fclose(file);
}

// Each test runs in a fresh temporary folder, where the loader looks for
// its files, and frees the blocks it allocated.
class AssetsLoading : public ::testing::Test {
protected:
  void SetUp() override {
    headless::reset();
    game::ResetModule();
    previous_ = fs::current_path();
    char name[] = "/tmp/vortane-assets-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    fs::current_path(folder_);
    graphics::ScrnBufr = nullptr;
    graphics::Hand = nullptr;
  }
  void TearDown() override {
    game::AllocateBlock = std::calloc;
    std::free(graphics::ScrnBufr);
    std::free(graphics::Hand);
    graphics::ScrnBufr = nullptr;
    graphics::Hand = nullptr;
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  static headless::Result load_all() {
    return headless::run([] {
      game::allocate();
      game::indexes();
      game::readpic();
      game::readshapes();
      return 0;
    });
  }

  fs::path previous_;
  fs::path folder_;
};

TEST_F(AssetsLoading, EveryShapeAndPixelComesFromItsOffset) {
  const auto picture = patterned(kPictureFileBytes, 1);
  const auto shapes = patterned(kShapeFileBytes, 2);
  write_file("VORTANE2.VGA", picture);
  write_file("VORTANE2.SHP", shapes);
  const headless::Result result = load_all();
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);

  for (int i : {0, 1, 383, 767}) EXPECT_EQ(static_cast<std::uint8_t>(game::palette[i]), picture[i]) << i;
  for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{17, 93}, std::pair{319, 199}})
    EXPECT_EQ(graphics::ScrnBufr[y * 320 + x], picture[768 + y * 320 + x]) << x << "," << y;

  // The shape directory, each start at its file offset.
  struct Start {
    const std::uint8_t* shape;
    std::size_t offset;
  };
  const Start starts[] = {{graphics::Hand, 0},  {game::About, 256},   {game::Players, 12'801},    {game::Cup, 25'346},
                          {game::Die1, 26'894}, {game::Die2, 27'132}, {game::Die3, 27'370},       {game::Die4, 27'608},
                          {game::Die5, 27'846}, {game::Die6, 28'084}, {graphics::Numbers, 28'322}};
  for (const Start& s : starts) EXPECT_EQ(s.shape, graphics::Hand + s.offset) << s.offset;

  for (int k = 1; k <= 6; ++k)
    for (auto [c, r] : {std::pair{0, 0}, std::pair{16, 13}, std::pair{5, 9}})
      EXPECT_EQ(game::DieFace(k)[17 * r + c], shapes[26'894 + 238 * (k - 1) + 17 * r + c]) << k;
  for (int k = 0; k < 10; ++k)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(graphics::Numbers[64 * k + 8 * 3 + c], shapes[28'322 + 64 * k + 24 + c]);
  EXPECT_EQ(graphics::Hand[kShapeFileBytes - 1], shapes.back());
}

TEST_F(AssetsLoading, BytesPastTheFormatsAreNotRead) {
  auto picture = patterned(kPictureFileBytes + 500, 3);
  auto shapes = patterned(kShapeFileBytes + 500, 4);
  write_file("VORTANE2.VGA", picture);
  write_file("VORTANE2.SHP", shapes);
  ASSERT_EQ(load_all().exit_code, 0);
  EXPECT_EQ(graphics::ScrnBufr[63'999], picture[kPictureFileBytes - 1]);
  EXPECT_EQ(graphics::Hand[kShapeFileBytes - 1], shapes[kShapeFileBytes - 1]);
}

TEST_F(AssetsLoading, AShortFileLeavesTheRestOfTheBlockAsItWas) {
  write_file("VORTANE2.VGA", patterned(kPictureFileBytes, 5));
  write_file("VORTANE2.SHP", patterned(100, 6));
  const headless::Result result = headless::run([] {
    game::allocate();
    game::indexes();
    game::readpic();
    game::readshapes();
    // The first load found zeros beyond the short shape file.
    EXPECT_EQ(graphics::Hand[99], pattern(99, 6));
    EXPECT_EQ(graphics::Hand[100], 0);
    EXPECT_EQ(graphics::Hand[kShapeFileBytes - 1], 0);
    // A short picture on a reload keeps the earlier picture past its end.
    write_file("VORTANE2.VGA", patterned(768 + 1000, 7));
    game::readpic();
    EXPECT_EQ(graphics::ScrnBufr[999], pattern(768 + 999, 7));
    EXPECT_EQ(graphics::ScrnBufr[1000], pattern(768 + 1000, 5));
    EXPECT_EQ(graphics::ScrnBufr[63'999], pattern(kPictureFileBytes - 1, 5));
    // Shorter than the colour table: the picture block is untouched.
    write_file("VORTANE2.VGA", patterned(300, 8));
    game::readpic();
    EXPECT_EQ(static_cast<std::uint8_t>(game::palette[299]), pattern(299, 8));
    EXPECT_EQ(static_cast<std::uint8_t>(game::palette[300]), pattern(300, 7));
    EXPECT_EQ(graphics::ScrnBufr[0], pattern(768, 7));
    return 0;
  });
  EXPECT_EQ(result.exit_code, 0);
}

// The blocks start zero-filled.
TEST_F(AssetsLoading, BlocksStartZeroFilled) {
  const headless::Result result = headless::run([] {
    game::allocate();
    for (int i : {0, 31'999, 63'999}) EXPECT_EQ(graphics::ScrnBufr[i], 0);
    for (std::size_t i : {std::size_t{0}, kShapeFileBytes - 1}) EXPECT_EQ(graphics::Hand[i], 0);
    return 0;
  });
  EXPECT_EQ(result.exit_code, 0);
}

// ---- The fatal paths ------------------------------------------------------

int g_allocations = 0;
int g_refused_allocation = 0; // 1: the first request fails, 2: the second

void* refusing_calloc(std::size_t count, std::size_t size) {
  return ++g_allocations == g_refused_allocation ? nullptr : std::calloc(count, size);
}

enum class Setup {
  kPictureBlockRefused,
  kShapeBlockRefused,
  kNoPicture,
  kPictureIsFolder,
  kNoShapes,
  kShapesIsFolder,
  kPictureGoneLater
};

struct FatalCase {
  const char* name;
  Setup setup;
  const char* message;
  int exit_code;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class AssetsFatal : public AssetsLoading, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(AssetsFatal, ShowsTheMessageWaitsForAKeyAndEndsWithTheCode) {
  const FatalCase& fc = GetParam();
  write_file("VORTANE2.VGA", patterned(kPictureFileBytes, 9));
  write_file("VORTANE2.SHP", patterned(kShapeFileBytes, 10));
  g_allocations = 0;
  g_refused_allocation = 0;
  switch (fc.setup) {
  case Setup::kPictureBlockRefused: g_refused_allocation = 1; break;
  case Setup::kShapeBlockRefused: g_refused_allocation = 2; break;
  case Setup::kNoPicture: fs::remove("VORTANE2.VGA"); break;
  case Setup::kPictureIsFolder: fs::remove("VORTANE2.VGA"), fs::create_directory("VORTANE2.VGA"); break;
  case Setup::kNoShapes: fs::remove("VORTANE2.SHP"); break;
  case Setup::kShapesIsFolder: fs::remove("VORTANE2.SHP"), fs::create_directory("VORTANE2.SHP"); break;
  case Setup::kPictureGoneLater: break;
  }
  game::AllocateBlock = refusing_calloc;
  headless::key_press();
  bool later_steps_ran = false;
  const headless::Result result = headless::run([&] {
    game::allocate();
    game::indexes();
    game::readpic();
    if (fc.setup == Setup::kPictureGoneLater) {
      game::readshapes();
      fs::remove("VORTANE2.VGA");
      game::readpic(); // the next game's reload
    }
    game::readshapes();
    later_steps_ran = true;
    return 0;
  });
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, fc.exit_code);
  EXPECT_FALSE(later_steps_ran);
  // After a refused picture block the shape block is not even requested.
  if (fc.setup == Setup::kPictureBlockRefused) {
    EXPECT_EQ(g_allocations, 1);
  }
  ASSERT_EQ(headless::console_writes().size(), 1u);
  EXPECT_EQ(headless::console_writes()[0].text, fc.message);
  std::string line = fc.message;
  if (line.back() == '\n') line.pop_back();
  EXPECT_EQ(headless::error_lines(), std::vector<std::string>{line});
  EXPECT_EQ(headless::keys_waited(), 1);
  // Nothing restores the video mode on this path.
  EXPECT_TRUE(headless::mode_history().empty());
}

constexpr const char* kNoPictureMemory = "Not enough memory to allocate picture buffer\n";
constexpr const char* kNoShapeMemory = "Not enough memory to allocate shape buffer\n";
constexpr const char* kNoPictureFile = "Can't open picture file for reading";
constexpr const char* kNoShapeFile = "Can't open shape file for reading";

INSTANTIATE_TEST_SUITE_P(
    Paths, AssetsFatal,
    ::testing::Values(FatalCase{"PictureBlockRefused", Setup::kPictureBlockRefused, kNoPictureMemory, 1},
                      FatalCase{"ShapeBlockRefused", Setup::kShapeBlockRefused, kNoShapeMemory, 1},
                      FatalCase{"NoPictureFile", Setup::kNoPicture, kNoPictureFile, 3},
                      FatalCase{"PictureIsAFolder", Setup::kPictureIsFolder, kNoPictureFile, 3},
                      FatalCase{"NoShapeFile", Setup::kNoShapes, kNoShapeFile, 3},
                      FatalCase{"ShapeFileIsAFolder", Setup::kShapesIsFolder, kNoShapeFile, 3},
                      FatalCase{"PictureGoneBeforeALaterGame", Setup::kPictureGoneLater, kNoPictureFile, 3}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

TEST_F(AssetsLoading, TheFatalMessageWaitsForAKeyBeforeTheEnd) {
  const headless::Result result = headless::run([] {
    game::readpic();
    return 0;
  });
  EXPECT_TRUE(result.script_ran_out);
  EXPECT_EQ(result.waiting_for, "key");
}

TEST_F(AssetsLoading, TheMessageIsWrittenAsIsWithoutFormatting) {
  headless::key_press();
  const headless::Result result = headless::run([] {
    game::showerror("100% sure: %s %d %n");
    return 0;
  });
  EXPECT_EQ(result.exit_code, 0);
  ASSERT_EQ(headless::console_writes().size(), 1u);
  EXPECT_EQ(headless::console_writes()[0].text, "100% sure: %s %d %n");
  EXPECT_EQ(headless::error_lines(), std::vector<std::string>{"100% sure: %s %d %n"});
}

} // namespace

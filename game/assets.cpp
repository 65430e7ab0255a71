// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two data files: the picture file (colour table and background
// picture) and the shape file (cursor, panels, cup, die faces, digits), the
// two blocks that receive them, the directory of the shapes, and the fatal
// messages when memory or a file is missing.
#include <cstdlib>
#include <string>

#include "game/assets.h"
#include "game/layout.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "platform/data_files.h"
#include "platform/file.h"
#include "platform/platform.h"

namespace game {

const char (&picname)[13] = platform::kPictureFileName;
const char (&shapename)[13] = platform::kShapeFileName;
platform::FileHandle file1 = platform::kNoFile;
platform::FileHandle file2 = platform::kNoFile;

// Zero-filled blocks come from here; tests swap it to see a refusal.
void* (*AllocateBlock)(std::size_t count, std::size_t size) = std::calloc;

namespace {

constexpr std::size_t kPictureBytes = platform::kScreenBytes;
constexpr std::size_t kPaletteBytes = platform::kPaletteBytes;

constexpr std::size_t kShapeBytes = layout::kShapeFileBytes;

constexpr int kNoMemoryExitCode = 1;
constexpr int kNoFileExitCode = 3;

[[noreturn]] void Fatal(const char* msg, int exit_code) {
  showerror(msg);
  platform::end_program(exit_code);
}

} // namespace

void allocate() {
  graphics::ScrnBufr = static_cast<std::uint8_t*>(AllocateBlock(kPictureBytes, 1));
  if (graphics::ScrnBufr == nullptr) Fatal("Not enough memory to allocate picture buffer\n", kNoMemoryExitCode);
  graphics::Hand = static_cast<std::uint8_t*>(AllocateBlock(kShapeBytes, 1));
  if (graphics::Hand == nullptr) Fatal("Not enough memory to allocate shape buffer\n", kNoMemoryExitCode);
}

void indexes() {
  std::uint8_t* const block = graphics::Hand; // the first shape, at offset 0
  About = block + layout::kAboutOffset;
  Players = block + layout::kPlayersOffset;
  Cup = block + layout::kCupOffset;
  Die1 = block + layout::die_offset(1);
  Die2 = block + layout::die_offset(2);
  Die3 = block + layout::die_offset(3);
  Die4 = block + layout::die_offset(4);
  Die5 = block + layout::die_offset(5);
  Die6 = block + layout::die_offset(6);
  graphics::Numbers = block + layout::kNumbersOffset;
}

void showerror(const char* msg) {
  // On the screen exactly as given; console text interprets no format.
  platform::console_write(msg);
  // Standard error takes lines: the message without its own line end.
  std::string line(msg);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  platform::report_error(line.c_str());
  platform::wait_key();
}

// The reads take what the file has, up to each block's size: a short file
// leaves the rest of the block as it was, and how much came is not asked.
void readpic() {
  file1 = platform::open_file(picname);
  if (file1 == platform::kNoFile) Fatal("Can't open picture file for reading", kNoFileExitCode);
  platform::read_block(file1, palette, kPaletteBytes);
  platform::read_block(file1, graphics::ScrnBufr, kPictureBytes);
  platform::close_file(file1);
  file1 = platform::kNoFile;
}

void readshapes() {
  file2 = platform::open_file(shapename);
  if (file2 == platform::kNoFile) Fatal("Can't open shape file for reading", kNoFileExitCode);
  platform::read_block(file2, graphics::Hand, kShapeBytes);
  platform::close_file(file2);
  file2 = platform::kNoFile;
}

} // namespace game

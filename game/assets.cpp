// The two data files: the picture file (colour table and background
// picture) and the shape file (cursor, panels, cup, die faces, digits), the
// two blocks that receive them, the directory of the shapes, and the fatal
// messages when memory or a file is missing.
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/assets.h"
#include "game/layout.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace game {

char picname[13] = "VORTANE2.VGA";
char shapename[13] = "VORTANE2.SHP";
std::FILE* file1;
std::FILE* file2;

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

// Only a regular file is a data file. A FIFO, a device or a socket in its
// place is one that cannot be opened for reading: opening a FIFO would wait
// for a writer for good, and a device has no picture to give. The open
// itself never waits, and the stream is made only after the check.
std::FILE* OpenForReading(const char* name) {
#ifdef _WIN32
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return nullptr;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
    std::fclose(file);
    return nullptr;
  }
  return file;
#else
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
#endif
}

// Reads what the file has, up to count bytes; a short file leaves the rest
// of the destination as it was.
void ReadBlock(void* destination, std::size_t count, std::FILE* file) {
  const std::size_t read = std::fread(destination, 1, count, file);
  static_cast<void>(read); // a short file is no error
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

void readpic() {
  file1 = OpenForReading(picname);
  if (file1 == nullptr) Fatal("Can't open picture file for reading", kNoFileExitCode);
  ReadBlock(palette, kPaletteBytes, file1);
  ReadBlock(graphics::ScrnBufr, kPictureBytes, file1);
  std::fclose(file1);
  file1 = nullptr;
}

void readshapes() {
  file2 = OpenForReading(shapename);
  if (file2 == nullptr) Fatal("Can't open shape file for reading", kNoFileExitCode);
  ReadBlock(graphics::Hand, kShapeBytes, file2);
  std::fclose(file2);
  file2 = nullptr;
}

} // namespace game

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file services on a POSIX system (Linux, and the browser's file
// system under Emscripten). Every system compiles it; only these use it.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/file.h"

namespace platform {
namespace {

// Opens a regular file for reading, or gives kNoFile with the reason, in
// the system's words. O_NONBLOCK: opening a FIFO would otherwise wait for a
// writer for good; the descriptor is checked before anything is read from
// it, and a regular file's reads wait for nothing anyway.
FileHandle open_regular(const char* name, const char*& why) {
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return kNoFile;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    close(fd);
    return kNoFile;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

} // namespace

FileHandle open_file(const char* name) {
#if defined(__EMSCRIPTEN__)
  // The page's thread is the program's: reading a data file (and drawing
  // it) is one step of the start, and the page gets its turn between two,
  // so that no step holds it for long.
  emscripten_sleep(0);
#endif
  const char* why = nullptr; // the game's own message names the file it could not open
  return open_regular(name, why);
}

std::size_t read_block(FileHandle file, void* destination, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(destination);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = read(file, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break; // the end of the file, or a failed read
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void close_file(FileHandle file) { close(file); }

std::FILE* open_stream(const char* name, std::string& why) {
  const char* reason = nullptr;
  const FileHandle fd = open_regular(name, reason);
  if (fd == kNoFile) {
    why = reason;
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    close(fd);
  }
  return file;
}

void keep_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the one that is closed.
    const int opened = open("/dev/null", O_RDWR | O_NOCTTY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

} // namespace platform

#endif

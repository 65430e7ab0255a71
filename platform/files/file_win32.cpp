// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file services on Windows, through the C runtime's numbered files.
// Every system compiles it; only Windows uses it.
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/file.h"

namespace platform {

FileHandle open_file(const char* name) {
  // A folder does not open; a device such as NUL or CON opens but is not
  // a disk file.
  const int fd = _open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return kNoFile;
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    _close(fd);
    return kNoFile;
  }
  return fd;
}

std::size_t read_block(FileHandle file, void* destination, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(destination);
  std::size_t done = 0;
  while (done < count) {
    const std::size_t left = count - done;
    const unsigned int ask = left > INT_MAX ? INT_MAX : static_cast<unsigned int>(left);
    const int got = _read(file, bytes + done, ask);
    if (got <= 0) break; // the end of the file, or a failed read
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void close_file(FileHandle file) { _close(file); }

std::FILE* open_stream(const char* name, std::string& why) {
  const int fd = _open(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    why = "not a regular file";
    _close(fd);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    _close(fd);
  }
  return file;
}

void keep_standard_descriptors() {}

} // namespace platform

#endif

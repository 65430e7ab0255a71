// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The DOS file services the game loads its data files with: open a file by
// a name relative to the current folder for reading, without text
// translation; read a counted block; close it.
//
// One interface, one implementation per system: file_posix.cpp (Linux, the
// browser's file system) and file_win32.cpp, each compiled empty elsewhere.
// Both serve the SDL and the headless platform alike.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

// An open file, as the system numbers it; kNoFile for none.
using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

// Opens a file for reading, or gives kNoFile when it cannot be opened:
// missing, unreadable, or not a regular file. A FIFO, a device or a socket
// under the name is refused without waiting on it, as is a folder.
FileHandle open_file(const char* name);

// Reads up to count bytes into destination, from where the last read
// ended, and gives how many came: fewer only at the end of the file or
// when the system fails the read.
std::size_t read_block(FileHandle file, void* destination, std::size_t count);

void close_file(FileHandle file);

// Opens a file for reading as a stream, refusing what open_file refuses
// (a FIFO, a device, a folder) without waiting on it; nullptr when it
// cannot, with the reason in `why`, in the system's words.
std::FILE* open_stream(const char* name, std::string& why);

// Opens /dev/null on each of the standard descriptors 0-2 that is closed,
// so that no file or connection the program opens later takes one of their
// numbers (a message for standard error would go into it). Every program
// calls it first in main. Windows has no such numbers to lose.
void keep_standard_descriptors();

} // namespace platform

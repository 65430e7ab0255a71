// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help module: the texts of the help pages and the tables that lead
// from a click on a box title to its page. Data only, fixed at build time.
#pragma once

#include <cstdint>

namespace help {

inline constexpr int kLineChars = 40;             // one console row
inline constexpr int kLineBytes = kLineChars + 1; // and its zero byte
inline constexpr int kHelpLines = 19;             // the general help page
inline constexpr int kPageIndexes = 18;           // DirList and DirxList entries
inline constexpr int kRecordBytes = 6;            // line count, then five dice

// The general help page, line by line.
extern const char HelpMsg[kHelpLines][kLineBytes];

// Entry k: the first line of the box page of page index k, and its
// companion record (byte 0 the line count, bytes 1-5 the example dice, a
// face 1-6 or 0 for no die). Entries 8 and 9 are both 3 OF A KIND.
extern const char (*const DirList[kPageIndexes])[kLineBytes];
extern const std::uint8_t* const DirxList[kPageIndexes];

} // namespace help

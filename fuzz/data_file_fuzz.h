// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two data-file targets share: the headless platform in graphics
// mode, the game's two blocks allocated and its shape directory set, in a
// folder of its own, where each input becomes the data file that the game
// then opens, reads and draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/assets.h"
#include "graphics/graphics.h"
#include "platform/headless/headless.h"

namespace fuzz {

inline void set_up() {
  const auto folder = std::filesystem::temp_directory_path() / ("vortane_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  headless::reset();
  graphics::startgraph();
  game::allocate();
  game::indexes();
}

// Writes the input as the data file of that name.
inline void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

} // namespace fuzz

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program does once at start-up on the system it runs on, before
// its window opens and its data files are read: the installed data folder
// when the current one lacks the files, found from the executable's folder
// as SDL tells it on every system, and what the system itself needs
// (prepare_this_system).
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/data_folder.h"

namespace platform::sdl {

std::filesystem::path executable_folder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  const std::string_view text(base); // UTF-8 on every system
  std::filesystem::path folder(std::u8string(text.begin(), text.end()));
  SDL_free(base);
  return folder;
}

void start_on_this_system() {
  static bool started = false;
  if (started) return;
  started = true;
  enter_data_folder(executable_folder());
  prepare_this_system();
}

} // namespace platform::sdl

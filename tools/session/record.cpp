// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vortane-record FILE: the game on the SDL platform, as vortane plays it,
// writing the session down in FILE for vortane-replay.
#include <cstdio>
#include <string>

#include "game/flow.h"
#include "platform/file.h"
#include "platform/platform.h"
#include "platform/session/session.h"

int main(int argc, char** argv) {
  platform::keep_standard_descriptors();
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortane-record FILE\n");
    return 2;
  }
  std::string error;
  if (!session::start_recording(argv[1], error)) {
    std::fprintf(stderr, "vortane-record: %s\n", error.c_str());
    return 2;
  }
  platform::end_program(game::RunProgram());
}

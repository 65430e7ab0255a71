// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The executable: the game on the machine's own platform.
#include "game/flow.h"
#include "platform/file.h"
#include "platform/platform.h"

int main() {
  platform::keep_standard_descriptors(); // before the display's connection takes one
  platform::end_program(game::RunProgram());
}

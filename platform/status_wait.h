// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The status wait on the display status register: until the blanking bit
// reads 0, then until it reads 1. It returns at the start of a blanking
// interval, never inside the one that was under way.
#pragma once

#include "platform/platform.h"

namespace platform {

inline void wait_for_blanking_start() {
  while (display_status() & kStatusBlanking) {
  }
  while (!(display_status() & kStatusBlanking)) {
  }
}

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/game_handler_stubs.h"

#include "game/assets.h"
#include "game/help.h"
#include "game/scoring.h"
#include "mouse/mouse.h"

namespace stubs {
std::vector<Call>& calls() {
  static std::vector<Call> c;
  return c;
}
namespace {
void Record(const char* handler) {
  calls().push_back({handler, mouse::MOUSE_EVENT_BUFFER.col, mouse::MOUSE_EVENT_BUFFER.row});
}
} // namespace
} // namespace stubs

// The flow tests link these in place of the real score entry, help and
// asset procedures (tests/CMakeLists.txt: game_with_stub_handlers).
namespace game {
void InScore() { stubs::Record("InScore"); }
void InDirections() { stubs::Record("InDirections"); }
void Help() { stubs::Record("Help"); }
void allocate() {}
void indexes() {}
void showerror(const char*) {}
void readpic() {}
void readshapes() {}
} // namespace game

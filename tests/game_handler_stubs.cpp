#include "tests/game_handler_stubs.h"

#include "game/game.h"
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

// Weak, so that nothing here clashes with the real procedures; an object
// file's definitions are taken before the library's, so these are the ones
// the flow tests run.
namespace game {
__attribute__((weak)) void InScore() { stubs::Record("InScore"); }
__attribute__((weak)) void InDirections() { stubs::Record("InDirections"); }
__attribute__((weak)) void Help() { stubs::Record("Help"); }
__attribute__((weak)) void allocate() {}
__attribute__((weak)) void indexes() {}
__attribute__((weak)) void showerror(const char*) {}
__attribute__((weak)) void readpic() {}
__attribute__((weak)) void readshapes() {}
} // namespace game

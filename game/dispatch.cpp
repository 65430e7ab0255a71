// The wait for a left click, and the dispatch of a click on the dice, the
// cup and the four command buttons.
#include "game/dice.h"
#include "game/flow.h"
#include "game/help.h"
#include "game/panels.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr unsigned kCursorPassMs = 40;
constexpr std::int16_t kWaitForRelease = 1;

struct Region {
  std::int16_t x_from, x_to, y_from, y_to; // inclusive
  void (*action)();
};

constexpr Region kTableRegions[] = {
    {32, 48, 14, 27, [] { InCup(1); }},   {64, 80, 14, 27, [] { InCup(2); }},   {96, 112, 14, 27, [] { InCup(3); }},
    {128, 144, 14, 27, [] { InCup(4); }}, {160, 176, 14, 27, [] { InCup(5); }}, {256, 298, 0, 31, ShakeCup},
    {256, 299, 62, 74, DoAbout},          {256, 299, 92, 104, NewGame},         {256, 299, 122, 134, Help},
    {256, 299, 152, 164, Gbye},
};

} // namespace

void Select() {
  using mouse::MOUSE_EVENT_BUFFER;
  while (!(MOUSE_EVENT_BUFFER.fs & mouse::kLeftFlag)) {
    graphics::HideMouse();
    mouse::mouse_read(kWaitForRelease);
    graphics::ShowMouse();
    platform::delay_ms(kCursorPassMs);
    graphics::vblank();
  }
}

// Every region is tested against the position on entry, whatever an
// earlier action did to the record; the regions do not overlap.
void InBox() {
  const auto x = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col);
  const auto y = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row);
  for (const Region& region : kTableRegions)
    if (x >= region.x_from && x <= region.x_to && y >= region.y_from && y <= region.y_to) region.action();
}

} // namespace game

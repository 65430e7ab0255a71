// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The wait for a left click, and the dispatch of a click on the dice, the
// cup and the four command buttons.
#include <iterator>

#include "game/dice.h"
#include "game/flow.h"
#include "game/help.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/panels.h"
#include "game/state.h"
#include "game/timing.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr unsigned kCursorPassMs = timing::kClickPassMs;

struct Target {
  layout::Region region;
  void (*action)();
};

constexpr Target kTableTargets[] = {
    {layout::die_region(1), [] { InCup(1); }},
    {layout::die_region(2), [] { InCup(2); }},
    {layout::die_region(3), [] { InCup(3); }},
    {layout::die_region(4), [] { InCup(4); }},
    {layout::die_region(5), [] { InCup(5); }},
    {layout::kCupRegion, ShakeCup},
    {layout::button_region(layout::kAboutButton), DoAbout},
    {layout::button_region(layout::kNewGameButton), NewGame},
    {layout::button_region(layout::kHelpButton), Help},
    {layout::button_region(layout::kExitButton), Gbye},
};

platform::Place PlaceOf(platform::PlaceKind kind, int number, const layout::Region& region,
                        const char* words = nullptr) {
  return {kind,
          static_cast<std::uint8_t>(number),
          static_cast<std::int16_t>(region.x_from),
          static_cast<std::int16_t>(region.x_to),
          static_cast<std::int16_t>(region.y_from),
          static_cast<std::int16_t>(region.y_to),
          words};
}

struct ButtonPlace {
  platform::PlaceKind kind;
  layout::Button button;
};
constexpr ButtonPlace kButtonPlaces[] = {
    {platform::PlaceKind::kAboutButton, layout::kAboutButton},
    {platform::PlaceKind::kNewGameButton, layout::kNewGameButton},
    {platform::PlaceKind::kHelpButton, layout::kHelpButton},
    {platform::PlaceKind::kExitButton, layout::kExitButton},
};

} // namespace

void TellPlaces() {
  using platform::PlaceKind;
  platform::Place places[platform::kMostPlaces];
  int count = 0;
  for (int die = 1; die <= kDice; ++die)
    if (CupBits[die] == 0) places[count++] = PlaceOf(PlaceKind::kDie, die, layout::die_region(die));
  places[count++] = PlaceOf(PlaceKind::kCup, 0, layout::kCupRegion);
  for (const ButtonPlace& button : kButtonPlaces)
    places[count++] = PlaceOf(button.kind, 0, layout::button_region(button.button));
  for (int row = 0; row < kSheetRows; ++row)
    places[count++] = PlaceOf(PlaceKind::kBoxTitle, 0, layout::title_region(row));
  for (const int row : layout::kScoringRows)
    if (P1Scores[Player - 1][row] == kEmpty)
      places[count++] = PlaceOf(PlaceKind::kOpenBox, 0, layout::box_region(Player, row), BoxWords(row));
  platform::set_places(places, count);
}

void TellCountPlaces() {
  const platform::Place places[] = {PlaceOf(platform::PlaceKind::kCountDie, 0, layout::kCountRegion),
                                    PlaceOf(platform::PlaceKind::kPanelOutside, 0, layout::kCountPanelOutside)};
  platform::set_places(places, static_cast<int>(std::size(places)));
}

void Select() {
  using mouse::MOUSE_EVENT_BUFFER;
  while (!(MOUSE_EVENT_BUFFER.fs & mouse::kLeftFlag)) {
    graphics::HideMouse();
    mouse::mouse_read(mouse::kWaitForRelease);
    graphics::ShowMouse();
    // K asked for the keys card: it shows until the next click, which
    // does nothing else.
    if (!(MOUSE_EVENT_BUFFER.fs & mouse::kLeftFlag) && platform::keys_card_asked()) ShowKeys();
    // A pass that found no click is followed by another: the platform may
    // stand in for those that would only repeat it.
    if (MOUSE_EVENT_BUFFER.fs & mouse::kLeftFlag)
      platform::delay_ms(kCursorPassMs);
    else
      platform::pause_between_polls_ms(kCursorPassMs);
    graphics::vblank();
  }
}

// Every region is tested against the position on entry, whatever an
// earlier action did to the record; the regions do not overlap.
void InBox() {
  const int x = mouse::MOUSE_EVENT_BUFFER.col;
  const int y = mouse::MOUSE_EVENT_BUFFER.row;
  for (const Target& target : kTableTargets)
    if (target.region.holds(x, y)) target.action();
}

} // namespace game

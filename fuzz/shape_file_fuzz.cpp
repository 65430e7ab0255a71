// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape file as the game takes it: read into the shape block, then
// every shape drawn the ways the game draws it: the hand (transparent,
// over a saved background), the two panels, the cup, the six die faces,
// and the ten digits in a colour.
#include <unistd.h>

#include "fuzz/data_file_fuzz.h"
#include "game/layout.h"
#include "game/state.h"
#include "platform/data_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_file(platform::kShapeFileName, data, size);
  game::readshapes();
  graphics::ShowMouse();
  graphics::HideMouse();
  graphics::showshapeR(game::About, layout::kPanelX, layout::kPanelY, layout::kPanelWidthPx, layout::kPanelHeightPx);
  graphics::showshapeT(game::Players, layout::kPanelX, layout::kPanelY, layout::kPanelWidthPx, layout::kPanelHeightPx);
  graphics::showshapeR(game::Cup, layout::kCupX, layout::kCupY, layout::kCupWidthPx, layout::kCupHeightPx);
  const std::uint8_t* const faces[] = {game::Die1, game::Die2, game::Die3, game::Die4, game::Die5, game::Die6};
  for (const std::uint8_t* face : faces) graphics::showshapeR(face, 32, 14, layout::kDieWidthPx, layout::kDieHeightPx);
  graphics::showstring(reinterpret_cast<const unsigned char*>("0123456789"), 8, 180, 4);
  return 0;
}

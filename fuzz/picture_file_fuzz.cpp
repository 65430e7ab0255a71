// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture file as the game takes it: read into the colour table and
// the picture block, the table loaded into the adapter, the picture copied
// to the screen and saved again, as every new game does.
#include <unistd.h>

#include "fuzz/data_file_fuzz.h"
#include "game/state.h"
#include "platform/data_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_file(platform::kPictureFileName, data, size);
  game::readpic();
  graphics::newpalette(reinterpret_cast<const std::uint8_t*>(game::palette));
  graphics::CopyPic(graphics::ScrnBufr);
  graphics::SaveScrn();
  graphics::RestScrn();
  return 0;
}

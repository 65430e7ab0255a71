// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The session file as vortane-replay reads it: the header, then every line
// until the file ends, is cut or a line is refused. Whatever the bytes, the
// reader must stop cleanly, and an event it gives must hold only values
// the platform can give.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : std::tmpfile();
  if (file == nullptr) std::abort();
  session::Reader reader(file, "input");
  std::string error;
  if (reader.read_header(error)) {
    session::Event event;
    while (reader.next(event, error) == session::Reader::Next::Event) {
      if (event.kind == session::Kind::Random && event.random < 0) std::abort();
      if (event.kind == session::Kind::Read &&
          (event.state.x >= platform::kMouseDriverWidth || event.state.y >= platform::kScreenHeightPx))
        std::abort();
    }
  }
  std::fclose(file);
  return 0;
}

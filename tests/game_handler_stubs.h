// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Stand-ins for the score sheet, help and asset procedures in the flow
// tests: they record what position each handler saw, so that the tests of
// the click loop do not depend on what those handlers do.
#pragma once

#include <string>
#include <vector>

namespace stubs {

struct Call {
  std::string handler;
  int col, row;
};

std::vector<Call>& calls();

} // namespace stubs

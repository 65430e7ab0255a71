// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names the cases of a parameterised test after their parameter as its
// PrintTo shows it, in the letters, digits and underscores that case names
// allow, so that `ctest -R` can pick one: "5 x 3 at (10, 20)" becomes
// "5_x_3_at_10_20", "-3" becomes "minus3".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct PrintedName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    const std::string printed = testing::PrintToString(info.param);
    std::string name;
    for (const char c : printed) {
      if (std::isalnum(static_cast<unsigned char>(c)))
        name += c;
      else if (c == '-')
        name += "minus";
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "case" + std::to_string(info.index) : name;
  }
};

} // namespace testing_support

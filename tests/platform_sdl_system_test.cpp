// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the SDL platform asks of the system it runs on: the folder of the
// running executable, from which the installed data folder is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_testing.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlSystem, ExecutableFolderHoldsThisTestProgram) {
  const std::string text = sdl_testing::executable_folder();
  const fs::path folder(std::u8string(text.begin(), text.end()));
  ASSERT_TRUE(folder.is_absolute()) << folder.string();
  EXPECT_TRUE(fs::is_regular_file(folder / "test_platform_sdl")) << folder.string();
}

} // namespace

// The whole program in bad surroundings: data files that are empty, short,
// oversized, missing or folders. Each run ends or goes on as it should, and
// none crashes or hangs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/flow.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

namespace fs = std::filesystem;

enum class File { Real, Missing, Empty, Half, Oversized, Folder };

struct Case {
  const char* name;
  File picture, shapes;
  int exit_code;       // -1: the game goes on to its first panel
  const char* message; // the line on standard error, if any
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Surroundings : public testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    build_ = fs::current_path();
    char name[] = "/tmp/vortane-surroundings-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    testing_support::ResetProgram();
  }
  void TearDown() override {
    fs::current_path(build_);
    fs::remove_all(folder_);
  }

  void Lay(const char* file_name, File kind) {
    const fs::path real = build_ / file_name;
    const fs::path target = folder_ / file_name;
    const auto size = fs::file_size(real);
    std::vector<char> bytes(size);
    std::ifstream(real, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    switch (kind) {
    case File::Real: break;
    case File::Missing: return;
    case File::Empty: bytes.clear(); break;
    case File::Half: bytes.resize(size / 2); break;
    case File::Oversized: bytes.resize(size + 5000, '\x7f'); break;
    case File::Folder: fs::create_directory(target); return;
    }
    std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path build_, folder_;
};

TEST_P(Surroundings, EndOrGoOnAsThePlayerWouldExpect) {
  const Case& c = GetParam();
  Lay("VORTANE2.VGA", c.picture);
  Lay("VORTANE2.SHP", c.shapes);
  fs::current_path(folder_);
  headless::key_press();
  const headless::Result result = headless::run(game::RunProgram);
  if (c.exit_code < 0) {
    EXPECT_TRUE(result.script_ran_out);
    EXPECT_EQ(result.waiting_for, "mouse"); // behind the first About panel
    EXPECT_TRUE(headless::error_lines().empty());
  } else {
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, c.exit_code);
    ASSERT_EQ(headless::error_lines().size(), 1u);
    EXPECT_NE(headless::error_lines()[0].find(c.message), std::string::npos) << headless::error_lines()[0];
    EXPECT_EQ(headless::keys_waited(), 1);
  }
  std::free(graphics::ScrnBufr);
  std::free(graphics::Hand);
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, Surroundings,
    testing::Values(Case{"real", File::Real, File::Real, -1, ""},
                    Case{"oversized_files", File::Oversized, File::Oversized, -1, ""},
                    Case{"empty_picture", File::Empty, File::Real, -1, ""},
                    Case{"empty_shapes", File::Real, File::Empty, -1, ""},
                    Case{"half_files", File::Half, File::Half, -1, ""},
                    Case{"no_picture", File::Missing, File::Real, 3, "Can't open picture file for reading"},
                    Case{"no_shapes", File::Real, File::Missing, 3, "Can't open shape file for reading"},
                    Case{"no_files", File::Missing, File::Missing, 3, "Can't open picture file for reading"},
                    Case{"picture_is_a_folder", File::Folder, File::Real, 3, "Can't open picture file for reading"},
                    Case{"shapes_is_a_folder", File::Real, File::Folder, 3, "Can't open shape file for reading"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Surroundings, WithoutAMouseDriverItSaysSoAndEndsInTextMode) {
  for (const headless::Config config :
       {headless::Config{.mouse_vector = false}, headless::Config{.mouse_driver = false}}) {
    testing_support::ResetProgram(config);
    headless::key_press();
    const headless::Result result = headless::run(game::RunProgram);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 5);
    ASSERT_EQ(headless::error_lines().size(), 1u);
    EXPECT_NE(headless::error_lines()[0].find("mouse"), std::string::npos);
    EXPECT_EQ(headless::keys_waited(), 1);
    EXPECT_EQ(headless::current_mode(), platform::kTextMode);
    std::free(graphics::ScrnBufr);
    std::free(graphics::Hand);
  }
}

} // namespace

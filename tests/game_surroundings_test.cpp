// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program in bad surroundings: data files that are empty, short,
// oversized, missing, folders, FIFOs, devices or sockets. Each run ends or
// goes on as it should, and none crashes or hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/assets.h"
#include "game/flow.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

namespace fs = std::filesystem;

enum class File { Real, Missing, Empty, Half, Oversized, Folder, Fifo, Device, Socket, Link };

// A program that opens a FIFO for reading would wait for a writer for good:
// after a while this opens the FIFOs of the folder for writing and closes
// them, so that such a run fails on its checks instead of hanging.
class FifoWatchdog {
public:
  void Watch(fs::path fifo) { fifos_.push_back(std::move(fifo)); }
  void Start() {
    if (fifos_.empty()) return;
    thread_ = std::thread([this] {
      for (int i = 0; i < 100 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      while (!stop_) {
        for (const fs::path& fifo : fifos_) {
          const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~FifoWatchdog() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

private:
  std::vector<fs::path> fifos_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A listening socket at the path, as a program of the desktop might leave.
int BindSocket(const fs::path& target) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, target.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  return fd;
}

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
    for (int fd : sockets_) close(fd);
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
    case File::Fifo:
      ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
      watchdog_.Watch(target);
      return;
    case File::Device: fs::create_symlink("/dev/zero", target); return;
    case File::Socket: {
      const int fd = BindSocket(target);
      ASSERT_GE(fd, 0) << std::strerror(errno);
      sockets_.push_back(fd);
      return;
    }
    case File::Link: fs::create_symlink(real, target); return;
    }
    std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path build_, folder_;
  std::vector<int> sockets_;
  FifoWatchdog watchdog_;
};

TEST_P(Surroundings, EndOrGoOnAsThePlayerWouldExpect) {
  const Case& c = GetParam();
  Lay("VORTANE2.VGA", c.picture);
  Lay("VORTANE2.SHP", c.shapes);
  fs::current_path(folder_);
  headless::key_press();
  watchdog_.Start();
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
                    Case{"shapes_is_a_folder", File::Real, File::Folder, 3, "Can't open shape file for reading"},
                    Case{"picture_is_a_fifo", File::Fifo, File::Real, 3, "Can't open picture file for reading"},
                    Case{"shapes_is_a_fifo", File::Real, File::Fifo, 3, "Can't open shape file for reading"},
                    Case{"picture_is_a_device", File::Device, File::Real, 3, "Can't open picture file for reading"},
                    Case{"shapes_is_a_device", File::Real, File::Device, 3, "Can't open shape file for reading"},
                    Case{"picture_is_a_socket", File::Socket, File::Real, 3, "Can't open picture file for reading"},
                    Case{"shapes_is_a_socket", File::Real, File::Socket, 3, "Can't open shape file for reading"},
                    Case{"links_to_the_real_files", File::Link, File::Link, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture file is opened anew for every game: a FIFO put in its place
// between two games ends the next one at once, like a missing file.
class DataFileBetweenGames : public Surroundings {};

TEST_F(DataFileBetweenGames, APictureThatBecomesAFifoEndsTheNextGame) {
  Lay("VORTANE2.VGA", File::Real);
  Lay("VORTANE2.SHP", File::Real);
  fs::current_path(folder_);
  headless::key_press();
  bool later_steps_ran = false;
  const headless::Result result = headless::run([&] {
    game::allocate();
    game::indexes();
    game::readpic();
    game::readshapes();
    fs::remove("VORTANE2.VGA");
    EXPECT_EQ(mkfifo("VORTANE2.VGA", 0600), 0);
    watchdog_.Watch(folder_ / "VORTANE2.VGA");
    watchdog_.Start();
    game::readpic(); // the next game's reload
    later_steps_ran = true;
    return 0;
  });
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_FALSE(later_steps_ran);
  EXPECT_EQ(headless::error_lines(), std::vector<std::string>{"Can't open picture file for reading"});
  std::free(graphics::ScrnBufr);
  std::free(graphics::Hand);
}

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

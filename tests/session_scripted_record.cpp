// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vortane-record with a player scripted in: the game on the SDL platform
// (drawing off screen), recording into the file it is given, while a thread
// clicks the way a player would: the About panel away, a roll, one die back
// into the cup, K for the keys card and a click that closes it, then the
// exit panel, confirmed with the right button.
// session/record_replay_test.sh replays what it wrote on the headless
// platform.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/flow.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_testing.h"
#include "platform/session/session.h"

namespace {

using namespace std::chrono_literals;

// Counts the game's mouse reads on their way to the file. The game reads
// the mouse only while it waits for the player, so a run of reads after a
// click means that the click has been dealt with, however slow the machine.
class CountingRecorder : public platform::Recorder {
public:
  explicit CountingRecorder(platform::Recorder* file) : file_(file) {}
  void mouse_read(const platform::MouseDriverState& state) override {
    file_->mouse_read(state);
    ++reads;
  }
  void key_waited() override { file_->key_waited(); }
  void random_number(int value) override { file_->random_number(value); }
  void random_seeded(unsigned seed) override { file_->random_seeded(seed); }
  void clock_read(std::uint32_t seconds) override { file_->clock_read(seconds); }
  void waited(unsigned duration_ms) override { file_->waited(duration_ms); }
  void keys_card_shown() override { file_->keys_card_shown(); }
  int program_ends(int exit_code) override { return file_->program_ends(exit_code); }

  std::atomic<int> reads{0};

private:
  platform::Recorder* file_;
};

CountingRecorder* counter = nullptr;

// Where the scripted player's pointer is, in window points.
std::atomic<int> pointer_x{0}, pointer_y{0};

// Waits until the game has read the mouse this many more times. A wait
// for the mouse reads it only once it has something new, so the player's
// hand trembles: the pointer goes one pixel right and back again, over
// and over.
void AwaitReads(int more) {
  const int target = counter->reads + more;
  for (int step = 0; counter->reads < target; ++step) {
    sdl_testing::inject_mouse_motion(pointer_x + (step % 2) * 3, pointer_y);
    std::this_thread::sleep_for(5ms);
  }
  sdl_testing::inject_mouse_motion(pointer_x, pointer_y);
}

// The window opens at 960 x 720 points: 3 points a pixel across, 3.6 down.
void Click(int col, int row, std::uint16_t button = platform::kButtonLeft) {
  const int x = col * 3 + 1, y = (row * 36 + 18) / 10;
  pointer_x = x;
  pointer_y = y;
  sdl_testing::inject_mouse_motion(x, y);
  std::this_thread::sleep_for(60ms);
  sdl_testing::inject_mouse_button(button, true, x, y);
  std::this_thread::sleep_for(80ms);
  sdl_testing::inject_mouse_button(button, false, x, y);
  AwaitReads(30);
}

void Player() {
  AwaitReads(30);  // the About panel is up and waits
  Click(160, 100); // closes it
  Click(277, 15);  // the cup: a roll of five dice
  Click(40, 20);   // die 1 back into the cup
  sdl_testing::inject_key_event(sdl_testing::Key::K, true);
  sdl_testing::inject_key_event(sdl_testing::Key::K, false);
  AwaitReads(30);                          // the keys card is up
  Click(20, 190);                          // closes it, and does nothing else
  Click(277, 158);                         // Exit: the exit panel
  Click(160, 100, platform::kButtonRight); // confirmed: the game ends
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  if (!session::start_recording(argv[1], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  static CountingRecorder counting(platform::session_recorder);
  counter = &counting;
  platform::session_recorder = &counting;
  sdl_testing::assume_keyboard(true);
  std::thread(Player).detach();
  platform::end_program(game::RunProgram());
}

// SDL's off-screen GL driver leaves allocations at exit that the leak
// checker cannot name; the address and undefined-behaviour checks stay on.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer asks for.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

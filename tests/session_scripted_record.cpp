// vortane-record with a player scripted in: the game on the SDL platform
// (drawing off screen), recording into the file it is given, while a thread
// clicks the way a player would: the About panel away, a roll, one die back
// into the cup, then the exit panel, confirmed with the right button.
// session/record_replay_test.sh replays what it wrote on the headless
// platform.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/flow.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"
#include "platform/session.h"

namespace {

using namespace std::chrono_literals;

// The window opens at 960 x 720 points: 3 points a pixel across, 3.6 down.
void Click(int col, int row, std::uint16_t button = platform::kButtonLeft) {
  const int x = col * 3 + 1, y = (row * 36 + 18) / 10;
  sdl_testing::inject_mouse_motion(x, y);
  std::this_thread::sleep_for(60ms);
  sdl_testing::inject_mouse_button(button, true, x, y);
  std::this_thread::sleep_for(80ms);
  sdl_testing::inject_mouse_button(button, false, x, y);
}

void Player() {
  std::this_thread::sleep_for(1500ms); // the start-up, up to the About panel
  Click(160, 100);                     // closes the About panel
  std::this_thread::sleep_for(700ms);
  Click(277, 15); // the cup: a roll of five dice, 2.6 s
  std::this_thread::sleep_for(4500ms);
  Click(40, 20); // die 1 back into the cup, 0.5 s
  std::this_thread::sleep_for(2000ms);
  Click(277, 158); // Exit: the exit panel
  std::this_thread::sleep_for(1500ms);
  Click(160, 100, platform::kButtonRight); // confirmed
  std::this_thread::sleep_for(10s);
  sdl_testing::inject_quit(); // should the game still be running, it ends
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
  std::thread(Player).detach();
  platform::end_program(game::RunProgram());
}

// SDL's off-screen GL driver leaves allocations at exit that the leak
// checker cannot name; the address and undefined-behaviour checks stay on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

// What the program does once at start-up on the system it runs on, before
// its window opens and its data files are read: the installed data folder
// when the current one lacks the files, and on Windows a timer of 1 ms
// granularity for the waits and a window that the system's display scaling
// does not blur.
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include "platform/data_folder.h"

#if defined(_WIN32)
#include <windows.h> // timeBeginPeriod too
#endif

namespace platform::sdl {

void start_on_this_system() {
  static bool started = false;
  if (started) return;
  started = true;
  enter_data_folder();
#if defined(_WIN32)
  // Sleep() and the waits of SDL and of the standard library otherwise wake
  // on the system's default tick of 15.6 ms; the game waits 10 and 15 ms
  // steps. The period lasts as long as the process.
  timeBeginPeriod(1);
  SDL_SetHint(SDL_HINT_TIMER_RESOLUTION, "1");
  // Drawn at the display's own pixels: without this, a display scaled to
  // 150 % stretches the window's bitmap and blurs every pixel of the art.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
}

#if defined(_WIN32)
// Timers do not end the wait: their messages are taken at the next look
// all the same, and Wine tracks the pointer's leaving a window with a
// timer of 400 ms, which would wake a still game 2.5 times a second.
void wait_for_input(unsigned duration_ms) {
  MsgWaitForMultipleObjectsEx(0, nullptr, duration_ms, QS_ALLINPUT & ~QS_TIMER, MWMO_INPUTAVAILABLE);
}
#endif

} // namespace platform::sdl

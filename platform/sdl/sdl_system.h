// Start-up on the system the program runs on (sdl_system.cpp).
#pragma once

namespace platform::sdl {

// Once, before the window opens and the data files are read: enters the
// installed data folder when needed, and sets what Windows needs.
void start_on_this_system();

// Sleeps until input comes to the program's windows or the time is up.
// SDL's own wait for an event on Windows ends with a timer message, which
// comes 10 ms at the soonest whatever the timeout; this one keeps to the
// system's 1 ms steps. Elsewhere SDL_WaitEventTimeout does it.
void wait_for_input(unsigned duration_ms);

} // namespace platform::sdl

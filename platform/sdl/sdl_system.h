// Start-up on the system the program runs on (sdl_system.cpp).
#pragma once

namespace platform::sdl {

// Once, before the window opens and the data files are read: enters the
// installed data folder when needed, and sets what Windows needs.
void start_on_this_system();

} // namespace platform::sdl

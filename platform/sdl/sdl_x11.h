// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the program when the X display is lost under it. Only
// platform/sdl/ includes this header.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform::sdl {

// The exit code and the one line on standard error when the X connection
// breaks or another program destroys the window.
inline constexpr int kLostDisplayExitCode = 6;

// Watches the window's X display from now on, when the window is an X11
// one; does nothing on other window systems or in a build without Xlib.
void watch_x11_display(SDL_Window* window);

// Whether a window manager runs, that full screen can be asked of (true
// where the system is not X11).
bool window_manager_running(SDL_Window* window);

// The X connection's socket, for a wait that sleeps until the server has
// something to say; -1 where the window is not an X11 one.
int x11_connection_fd();

// The bits a pixel of the window's X visual; 0 where the system is not X11.
int x11_window_depth(SDL_Window* window);

// Has the X server fill the window with black wherever nothing has been
// drawn yet: the game's first picture, there from the moment the window is
// mapped, and the bare parts of a window just made larger. Does nothing
// where the window is not an X11 one.
void black_x11_background(SDL_Window* window);

// SDL's start on X11 opens an input method, which reads the locale's
// whole compose table (some 6 000 lines, twice: 10-12 ms of CPU before the
// first picture). The game reads keys, never composed text: during the
// start the table is an empty one, and afterwards XCOMPOSEFILE is as it
// was. Does nothing in a build without Xlib.
class QuickInputMethod {
public:
  QuickInputMethod();
  ~QuickInputMethod();
  QuickInputMethod(const QuickInputMethod&) = delete;
  QuickInputMethod& operator=(const QuickInputMethod&) = delete;

private:
  std::optional<std::string> was_; // XCOMPOSEFILE before, where it was set
};

} // namespace platform::sdl

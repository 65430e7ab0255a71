// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What only the X Window System can tell or do.
//
// A lost X display ends the program with its own exit code and one clear
// line. Left to Xlib, a broken connection (the server ended, or another
// program killed the game's connection, as xkill does) or a request on a
// window that another program destroyed - any error of the server - ends
// the program with Xlib's raw message and exit code 1, which is the code of
// a failed memory block.
//
// Whether a window manager runs: without one a window cannot be put in
// full screen (SDL asks the window manager for it, and without one the
// window keeps its size while SDL believes otherwise).
//
// No raw motion of the pointer: SDL asks for it on the whole screen, for a
// relative mouse mode that the game never uses, and then reads and drops an
// event for every report of a mouse moved over any window, up to a thousand
// a second, whether the game's window is shown or not.
#include "platform/sdl/sdl_x11.h"

#ifdef VORTANE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#ifdef VORTANE_XI
#include <X11/extensions/XInput2.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#endif

namespace platform::sdl {

#ifdef VORTANE_X11
namespace {

SDL_Window* game_window = nullptr;
int connection_fd = -1;

// The window's X display and id as SDL knows them now (SDL makes the X
// window anew when the renderer needs another kind); false where the
// window is not an X11 one. Asking SDL sends nothing to the server.
bool x11_side(SDL_Window* window, ::Display*& display, ::Window& id) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  id = info.info.x11.window;
  return true;
}

::Window x11_window() {
  ::Display* x = nullptr;
  ::Window id = 0;
  return x11_side(game_window, x, id) ? id : 0;
}

// Nothing may talk to the display any more: no orderly shut-down through
// SDL, whose every step would ask the server again.
[[noreturn]] void display_lost(const char* why) {
  std::fprintf(stderr, "vortane: the display was lost (%s)\n", why);
  std::fflush(stderr);
  std::_Exit(kLostDisplayExitCode);
}

int on_io_error(Display*) { display_lost("the connection to the X server broke"); }

// SDL and the GL driver catch the errors they expect with handlers of their
// own for the moment; one that reaches this handler ended the program under
// Xlib's too, with code 1.
int on_error(Display*, XErrorEvent* error) {
  const bool no_window = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (no_window && error->resourceid != 0 && error->resourceid == x11_window())
    display_lost("another program destroyed the window");
  char why[96];
  std::snprintf(why, sizeof why, "the X server refused a request: error %d, request %d.%d", error->error_code,
                error->request_code, error->minor_code);
  display_lost(why);
}

int ignore_x_error(::Display*, XErrorEvent*) { return 0; }

// The window that a property of `owner` names, or None.
::Window window_property(::Display* x, ::Window owner, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window named = None;
  if (XGetWindowProperty(x, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && items == 1 && data != nullptr)
    named = *reinterpret_cast<::Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

// Takes the pointer's raw motion out of what SDL asked for on the root
// window and leaves the rest: its raw buttons tell SDL when to ask the
// server for the buttons again (the buttons held while the window was
// away). A server without XInput 2 has sent none.
void leave_out_raw_motion(::Display* x) {
#ifdef VORTANE_XI
  int opcode = 0, first_event = 0, first_error = 0;
  if (!XQueryExtension(x, "XInputExtension", &opcode, &first_event, &first_error)) return;
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(x, DefaultRootWindow(x), &count);
  if (masks == nullptr) return;
  for (int i = 0; i < count; ++i) {
    XIEventMask& mask = masks[i];
    if (mask.deviceid != XIAllMasterDevices || mask.mask_len < XIMaskLen(XI_RawMotion) ||
        !XIMaskIsSet(mask.mask, XI_RawMotion))
      continue;
    XIClearMask(mask.mask, XI_RawMotion);
    XISelectEvents(x, DefaultRootWindow(x), &mask, 1);
  }
  XFree(masks);
#else
  (void)x;
#endif
}

} // namespace

void watch_x11_display(SDL_Window* window) {
  ::Display* x = nullptr;
  ::Window id = 0;
  if (!x11_side(window, x, id)) return;
  game_window = window;
  connection_fd = ConnectionNumber(x);
  leave_out_raw_motion(x);
  // A write to a connection that the server closed must come back as an
  // error, which Xlib reports to the handler, not as a signal that ends
  // the program with no word.
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(on_io_error);
  XSetErrorHandler(on_error);
}
bool window_manager_running(SDL_Window* window) {
  ::Display* x = nullptr;
  ::Window id = 0;
  if (!x11_side(window, x, id)) return true;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // A manager that has gone may leave its property behind: the window it
  // names must name itself too. A vanished window is an error to ignore.
  XSync(x, False);
  const auto previous = XSetErrorHandler(ignore_x_error);
  const ::Window manager = window_property(x, DefaultRootWindow(x), check);
  const bool running = manager != None && window_property(x, manager, check) == manager;
  XSync(x, False);
  XSetErrorHandler(previous);
  return running;
}

QuickInputMethod::QuickInputMethod() {
  if (const char* was = std::getenv("XCOMPOSEFILE")) was_ = was;
  setenv("XCOMPOSEFILE", "/dev/null", 1);
}
QuickInputMethod::~QuickInputMethod() {
  if (was_)
    setenv("XCOMPOSEFILE", was_->c_str(), 1);
  else
    unsetenv("XCOMPOSEFILE");
}

int x11_connection_fd() { return connection_fd; }
int x11_window_depth(SDL_Window* window) {
  ::Display* x = nullptr;
  ::Window id = 0;
  if (!x11_side(window, x, id)) return 0;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x, id, &attributes) == 0) return 0;
  return attributes.depth;
}
void black_x11_background(SDL_Window* window) {
  ::Display* x = nullptr;
  ::Window id = 0;
  if (!x11_side(window, x, id)) return;
  // Pixel 0 is black in the true-colour visuals the game draws on (a
  // shallower display is refused before the window is shown).
  XSetWindowBackground(x, id, 0);
}

#else
QuickInputMethod::QuickInputMethod() {}
QuickInputMethod::~QuickInputMethod() {}
void watch_x11_display(SDL_Window*) {}
bool window_manager_running(SDL_Window*) { return true; }
int x11_connection_fd() { return -1; }
int x11_window_depth(SDL_Window*) { return 0; }
void black_x11_background(SDL_Window*) {}
#endif

} // namespace platform::sdl

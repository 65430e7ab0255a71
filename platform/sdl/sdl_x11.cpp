// What only the X Window System can tell: whether a window manager runs,
// without which a window cannot be put in full screen (SDL asks the window
// manager for it, and without one the window keeps its size while SDL
// believes otherwise).
#include "platform/sdl/sdl_internal.h"

#if defined(VORTANE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

#if defined(VORTANE_X11)
namespace {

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

} // namespace

bool window_manager_running(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  ::Display* x = info.info.x11.display;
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

#else

bool window_manager_running(SDL_Window*) { return true; }

#endif

} // namespace platform::sdl

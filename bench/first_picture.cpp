// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How soon a program's first picture reaches its window, seen from
// outside: starts the command, waits for its top-level window (the first
// one mapped whose name begins with the given one: the game's title goes
// on to tell its keys) and looks at the window until it shows
// a picture of its own: until most of it differs from the root window's
// pattern that showed there before (a window nothing has drawn into yet
// still shows it, on a display without a window manager). Meant for a
// display whose root has a pattern of two colours (Xvfb -retro).
//
//   bench_first_picture NAME COMMAND [ARGUMENTS...]
//
// Prints, in ms from the exec (-1 when it did not come within 10 s):
//   mapped_ms          the window was mapped
//   first_picture_ms   the window showed a picture of its own
//   first_colours_ms   ... one of more than one colour (a program that
//                      shows a blank screen first draws its picture later)
// then ends the command. Exit code 0, 1 when no picture came, 2 for bad
// arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kGiveUpMs = 10'000;
constexpr int kEveryPixel = 3; // a picture's smallest detail is wider; the root's pattern repeats every 4

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool named(Display* display, Window window, const char* name) {
  char* window_name = nullptr;
  if (XFetchName(display, window, &window_name) == 0 || window_name == nullptr) return false;
  const bool same = std::strncmp(window_name, name, std::strlen(name)) == 0;
  XFree(window_name);
  return same;
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }

struct Look {
  bool own = false;     // most of the window differs from the root's pattern
  bool colours = false; // what it shows of its own has more than one colour
};

// One look at the window, against the root's picture from before it came.
Look look_at(Display* display, Window window, XImage* root_image) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  Look look;
  long looked = 0, differ = 0;
  bool drawn = false; // a pixel that is not the root's was seen
  unsigned long drawn_pixel = 0;
  for (int y = 0; y < attributes.height; y += kEveryPixel) {
    for (int x = 0; x < attributes.width; x += kEveryPixel) {
      const int rx = left + x, ry = top + y;
      if (rx < 0 || ry < 0 || rx >= root_image->width || ry >= root_image->height) continue;
      ++looked;
      const unsigned long pixel = XGetPixel(image, x, y);
      if (pixel == XGetPixel(root_image, rx, ry)) continue;
      ++differ;
      if (drawn && pixel != drawn_pixel) look.colours = true;
      drawn = true;
      drawn_pixel = pixel;
    }
  }
  XDestroyImage(image);
  // A window nothing has drawn into differs nowhere; a picture of one
  // colour differs from the pattern in a quarter of its pixels or more.
  look.own = looked > 0 && differ * 10 >= looked;
  return look;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s NAME COMMAND [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XWindowAttributes root_attributes;
  XGetWindowAttributes(display, root, &root_attributes);
  XImage* root_image = XGetImage(display, root, 0, 0, static_cast<unsigned>(root_attributes.width),
                                 static_cast<unsigned>(root_attributes.height), AllPlanes, ZPixmap);
  if (root_image == nullptr) {
    std::fprintf(stderr, "cannot read the root window\n");
    return 2;
  }
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  double mapped_ms = -1, picture_ms = -1, colours_ms = -1;
  Window window = 0;
  while (colours_ms < 0 && ms_since(start) < kGiveUpMs) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (window == 0 && event.type == MapNotify && named(display, event.xmap.window, argv[1])) {
        window = event.xmap.window;
        mapped_ms = ms_since(start);
      }
    }
    if (window != 0) {
      // The server reads the window when it takes the request, before the
      // image (2.7 MB for the game's window, a few kB for xeyes's) comes
      // back and is looked at: the look is timed from its asking.
      const double now_ms = ms_since(start);
      const Look look = look_at(display, window, root_image);
      if (picture_ms < 0 && (look.own || look.colours)) picture_ms = now_ms;
      if (look.colours) colours_ms = now_ms;
    }
    if (window == 0) usleep(200); // the events come through the socket
  }
  std::printf("mapped_ms=%.1f\nfirst_picture_ms=%.1f\nfirst_colours_ms=%.1f\n", mapped_ms, picture_ms, colours_ms);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XDestroyImage(root_image);
  XCloseDisplay(display);
  return picture_ms < 0 ? 1 : 0;
}

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How soon a program's first picture reaches its window, seen from
// outside: starts the command, waits for its top-level window (the first
// one mapped whose name begins with the given one: the game's title goes
// on to tell its keys) and looks at the window until it shows a picture
// of its own in more than one colour, as a player would call it drawn.
// A window nothing has drawn into yet still shows the root window's
// pattern (on a display without a window manager); a blank window of one
// colour (the black a window is painted on mapping) is no picture of the
// program's own yet, only the moment the window came. Meant for a display
// whose root has a pattern of two colours (Xvfb -retro).
//
//   bench_first_picture NAME COMMAND [ARGUMENTS...]
//
// Prints, in ms from the exec (-1 when it did not come within 10 s):
//   mapped_ms          the window was mapped
//   blank_ms           the window showed something other than the root's
//                      pattern, one colour or more (a blank window counts)
//   first_picture_ms   the window showed a picture of more than one colour
// then ends the command. A look is timed from its asking: the server
// reads the window when it takes the request. Looks go through shared
// memory where the server offers it, so that a large window is read in
// about a millisecond, as a small one is. Exit code 0, 1 when no picture
// came, 2 for bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "tests/window/shm_image.h"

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

// Reads a window whole, through shared memory where the server has it.
class Reader {
public:
  Reader(Display* display, Window window, const XWindowAttributes& attributes)
      : display_(display), window_(window), shm_(display, attributes, attributes.width, attributes.height) {}
  ~Reader() {
    if (own_ != nullptr) XDestroyImage(own_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The window's pixels now, or null; valid until the next read.
  XImage* read(int width, int height) {
    if (own_ != nullptr) XDestroyImage(own_);
    own_ = nullptr;
    const XImage* shared = shm_.image();
    if (shared != nullptr && shared->width == width && shared->height == height)
      return shm_.read(window_, 0, 0) ? shm_.image() : nullptr;
    own_ = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                     ZPixmap);
    return own_;
  }

private:
  Display* display_;
  Window window_;
  ShmImage shm_;
  XImage* own_ = nullptr;
};

// One look at the window, against the root's picture from before it came.
Look look_at(Display* display, Window window, Reader& reader, XImage* root_image) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  XImage* image = reader.read(attributes.width, attributes.height);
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
  double mapped_ms = -1, blank_ms = -1, picture_ms = -1;
  Window window = 0;
  std::optional<Reader> reader;
  while (picture_ms < 0 && ms_since(start) < kGiveUpMs) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (window == 0 && event.type == MapNotify && named(display, event.xmap.window, argv[1])) {
        window = event.xmap.window;
        mapped_ms = ms_since(start);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) != 0) reader.emplace(display, window, attributes);
      }
    }
    if (reader) {
      const double now_ms = ms_since(start);
      const Look look = look_at(display, window, *reader, root_image);
      if (blank_ms < 0 && (look.own || look.colours)) blank_ms = now_ms;
      if (look.colours) picture_ms = now_ms;
    } else {
      usleep(200); // the events come through the socket
    }
  }
  std::printf("mapped_ms=%.1f\nblank_ms=%.1f\nfirst_picture_ms=%.1f\n", mapped_ms, blank_ms, picture_ms);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  reader.reset();
  XDestroyImage(root_image);
  XCloseDisplay(display);
  return picture_ms < 0 ? 1 : 0;
}

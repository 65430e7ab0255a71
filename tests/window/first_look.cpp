// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A look at a program's window at the moment it is mapped, before the
// program can draw anything into it:
//
//   window_first_look NAME COMMAND [ARGUMENTS...]
//
// starts the command and takes the map of its first top-level window whose
// name begins with NAME, as a window manager does (it asks the root for
// the maps of its children). It then grabs the server, maps the window
// itself and reads it back: while the server is grabbed the program's own
// requests wait, so what the look sees is what the X server painted when
// the window appeared. Then it lets go of the server and of the maps, and
// ends the command. Prints the shares (0-1) of the window's pixels that
// were black and that showed the root window's pattern from before:
//   black_share=...
//   root_share=...
// Meant for a display whose root has a pattern of two colours (Xvfb
// -retro) and no window manager. Exit code 0 after the look, 1 when no
// such window was mapped within 10 s, 2 for bad arguments, no display or a
// window manager already running.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr auto kGiveUp = std::chrono::seconds(10);

bool named(Display* display, Window window, const char* name) {
  char* window_name = nullptr;
  if (XFetchName(display, window, &window_name) == 0 || window_name == nullptr) return false;
  const bool same = std::strncmp(window_name, name, std::strlen(name)) == 0;
  XFree(window_name);
  return same;
}

bool manager_refused = false;
int note_refusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) manager_refused = true;
  return 0;
}

struct Shares {
  double black = 0, root = 0;
};

// The window read back, pixel by pixel, against black and the root's picture.
Shares look_at(Display* display, Window window, XImage* root_image) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  long looked = 0, black = 0, root = 0;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const int rx = left + x, ry = top + y;
      if (rx < 0 || ry < 0 || rx >= root_image->width || ry >= root_image->height) continue;
      ++looked;
      const unsigned long pixel = XGetPixel(image, x, y);
      if ((pixel & 0xFFFFFF) == 0) ++black;
      if (pixel == XGetPixel(root_image, rx, ry)) ++root;
    }
  }
  XDestroyImage(image);
  if (looked == 0) return {};
  return {static_cast<double>(black) / static_cast<double>(looked),
          static_cast<double>(root) / static_cast<double>(looked)};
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
  XSetErrorHandler(note_refusal);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask);
  XSync(display, False);
  if (manager_refused) {
    std::fprintf(stderr, "a window manager runs on this display\n");
    return 2;
  }
  XWindowAttributes root_attributes;
  XGetWindowAttributes(display, root, &root_attributes);
  XImage* root_image = XGetImage(display, root, 0, 0, static_cast<unsigned>(root_attributes.width),
                                 static_cast<unsigned>(root_attributes.height), AllPlanes, ZPixmap);
  if (root_image == nullptr) {
    std::fprintf(stderr, "cannot read the root window\n");
    return 2;
  }

  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const auto start = std::chrono::steady_clock::now();
  bool looked = false;
  Shares shares;
  while (!looked && std::chrono::steady_clock::now() - start < kGiveUp) {
    if (XPending(display) == 0) {
      usleep(200);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ConfigureRequest) {
      // Whatever the program asks of its window's place and size, it gets.
      const XConfigureRequestEvent& asked = event.xconfigurerequest;
      XWindowChanges changes{asked.x,     asked.y,     asked.width, asked.height, asked.border_width,
                             asked.above, asked.detail};
      XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask), &changes);
      continue;
    }
    if (event.type != MapRequest) continue;
    const Window window = event.xmaprequest.window;
    if (!named(display, window, argv[1])) {
      XMapWindow(display, window);
      continue;
    }
    XGrabServer(display);
    XMapWindow(display, window);
    XSync(display, False);
    shares = look_at(display, window, root_image);
    XUngrabServer(display);
    XSync(display, False);
    looked = true;
  }
  XDestroyImage(root_image);
  XCloseDisplay(display); // the maps go back to the server
  if (looked) std::printf("black_share=%.4f\nroot_share=%.4f\n", shares.black, shares.root);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return looked ? 0 : 1;
}

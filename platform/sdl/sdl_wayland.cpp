// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's own surface under Wayland. SDL 2.26 gives a Wayland window
// no surface to draw into: its window surface and its renderer both draw
// through OpenGL, in software where there is no GPU (llvmpipe: 15-30 % of
// a core for a roll, and the whole window sent at every picture). Here the
// platform puts a surface of its own over SDL's, a subsurface that commits
// on its own, and hands the compositor buffers in shared memory with only
// the rows that changed as damage. SDL's surface underneath keeps the
// window's place, size and input (the subsurface takes no input), with a
// black buffer of the window's size that nothing draws into. SDL's own
// commits of it (a resize) damage it whole, but they are rare.
#include "platform/sdl/sdl_wayland.h"

#ifdef VORTANE_WAYLAND
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cstring>
#endif

namespace platform::sdl {

#ifdef VORTANE_WAYLAND
namespace {

// The compositor holds the buffer it shows and, until its next repaint,
// the one before; the game draws into a third. A compositor that holds all
// of them this long gets the oldest drawn over rather than the picture lost.
constexpr int kBuffers = 3;
constexpr int kReleaseWaitMs = 100;

struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width_px = 0, height_px = 0;
  bool busy = false;                    // the compositor holds it
  int stale_first = 0, stale_last = -1; // the rows it lacks of the last picture sent
};

struct Surface {
  SDL_Window* window = nullptr;
  wl_display* display = nullptr;
  wl_surface* under = nullptr; // SDL's
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  std::uint32_t compositor_version = 0;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wl_surface* surface = nullptr; // the platform's own, over SDL's
  wl_subsurface* subsurface = nullptr;
  std::array<Buffer, kBuffers> buffers{};
  Buffer under_buffer; // black, for SDL's surface
  int front = -1;      // the buffer sent last
  int drawing = -1;    // the buffer of the frame begun
  int width_px = 0, height_px = 0, scale = 1;
  bool under_sent = false;
  wl_callback* frame = nullptr; // asked for with the last commit
  bool shown = true;            // the compositor has shown the last commit
  bool shown_news = false;      // ... since it was last asked
};

Surface& surface() {
  static Surface s;
  return s;
}

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto& s = *static_cast<Surface*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    s.compositor_version = std::min<std::uint32_t>(version, 4);
    s.compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, s.compositor_version));
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    s.subcompositor = static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    s.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}
void on_global_remove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {on_global, on_global_remove};

void on_release(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener kBufferListener = {on_release};

void free_buffer(Buffer& b) {
  if (b.buffer != nullptr) wl_buffer_destroy(b.buffer);
  if (b.pixels != nullptr) munmap(b.pixels, b.bytes);
  b = {};
}

// A buffer of the size, in memory shared with the compositor; zero, that
// is black, until drawn into (untouched, its pages cost nothing).
bool make_buffer(Buffer& b, int width_px, int height_px) {
  Surface& s = surface();
  free_buffer(b);
  const std::size_t bytes = static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px) * 4;
  const int fd = memfd_create("vortane-picture", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* pixels = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(s.shm, fd, static_cast<std::int32_t>(bytes));
  close(fd);
  b.buffer = wl_shm_pool_create_buffer(pool, 0, width_px, height_px, width_px * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  b.pixels = static_cast<std::uint32_t*>(pixels);
  b.bytes = bytes;
  b.width_px = width_px;
  b.height_px = height_px;
  b.stale_first = 0;
  b.stale_last = height_px - 1;
  wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  return true;
}

// Takes the compositor's events for the platform's own objects (the
// buffers it has let go), waiting up to timeout_ms for some.
void take_events(int timeout_ms) {
  Surface& s = surface();
  wl_display_dispatch_queue_pending(s.display, s.queue);
  if (timeout_ms <= 0) return;
  while (wl_display_prepare_read_queue(s.display, s.queue) != 0) wl_display_dispatch_queue_pending(s.display, s.queue);
  wl_display_flush(s.display);
  pollfd socket{wl_display_get_fd(s.display), POLLIN, 0};
  if (poll(&socket, 1, timeout_ms) > 0)
    wl_display_read_events(s.display);
  else
    wl_display_cancel_read(s.display);
  wl_display_dispatch_queue_pending(s.display, s.queue);
}

void on_frame(void* data, wl_callback* callback, std::uint32_t) {
  auto& s = *static_cast<Surface*>(data);
  wl_callback_destroy(callback);
  s.frame = nullptr;
  s.shown = true;
  s.shown_news = true;
}
const wl_callback_listener kFrameListener = {on_frame};

int free_buffer_index() {
  Surface& s = surface();
  for (int i = 0; i < kBuffers; ++i)
    if (i != s.front && !s.buffers[static_cast<std::size_t>(i)].busy) return i;
  return -1;
}

void region_over(void (*set)(wl_surface*, wl_region*), bool whole) {
  Surface& s = surface();
  wl_region* region = wl_compositor_create_region(s.compositor);
  if (whole) wl_region_add(region, 0, 0, s.width_px / s.scale, s.height_px / s.scale);
  set(s.surface, region);
  wl_region_destroy(region);
}

} // namespace

bool open_wayland_surface(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  Surface& s = surface();
  s.window = window;
  s.display = info.info.wl.display;
  s.under = info.info.wl.surface;
  // The platform's objects have a queue of their own, which SDL's event
  // pump reads into but does not dispatch.
  s.queue = wl_display_create_queue(s.display);
  auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(s.display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), s.queue);
  s.registry = wl_display_get_registry(display);
  wl_proxy_wrapper_destroy(display);
  wl_registry_add_listener(s.registry, &kRegistryListener, &s);
  wl_display_roundtrip_queue(s.display, s.queue);
  if (s.compositor == nullptr || s.subcompositor == nullptr || s.shm == nullptr) {
    close_wayland_surface();
    return false;
  }
  s.surface = wl_compositor_create_surface(s.compositor);
  s.subsurface = wl_subcompositor_get_subsurface(s.subcompositor, s.surface, s.under);
  wl_subsurface_set_desync(s.subsurface);
  // The pointer and fingers reach SDL's surface underneath.
  region_over(wl_surface_set_input_region, false);
  return true;
}

void wayland_size(int& width_px, int& height_px) {
  width_px = height_px = 0;
  if (surface().window != nullptr) SDL_GetWindowSizeInPixels(surface().window, &width_px, &height_px);
}

WaylandFrame begin_wayland_frame() {
  Surface& s = surface();
  int width = 0, height = 0;
  wayland_size(width, height);
  if (width <= 0 || height <= 0) return {};
  if (width != s.width_px || height != s.height_px) {
    // A new size: new buffers, and SDL's surface a black one of that size.
    for (Buffer& b : s.buffers) free_buffer(b);
    free_buffer(s.under_buffer);
    s.front = -1;
    s.width_px = width;
    s.height_px = height;
    int width_pt = 0, height_pt = 0;
    SDL_GetWindowSize(s.window, &width_pt, &height_pt);
    s.scale = width_pt > 0 ? std::max(1, width / width_pt) : 1;
    s.under_sent = false;
  }
  take_events(0);
  int index = free_buffer_index();
  if (index < 0) {
    take_events(kReleaseWaitMs);
    index = free_buffer_index();
  }
  if (index < 0) index = (s.front + 1) % kBuffers; // the oldest
  Buffer& b = s.buffers[static_cast<std::size_t>(index)];
  if (b.buffer == nullptr && !make_buffer(b, width, height)) return {};
  // What the last picture sent changed since this buffer was drawn.
  if (s.front >= 0 && b.stale_last >= b.stale_first) {
    const Buffer& front = s.buffers[static_cast<std::size_t>(s.front)];
    const std::size_t row = static_cast<std::size_t>(width);
    std::memcpy(b.pixels + static_cast<std::size_t>(b.stale_first) * row,
                front.pixels + static_cast<std::size_t>(b.stale_first) * row,
                static_cast<std::size_t>(b.stale_last - b.stale_first + 1) * row * 4);
  }
  s.drawing = index;
  return {b.pixels, width, width, height};
}

void end_wayland_frame(const PixelRect& changed, bool whole) {
  Surface& s = surface();
  if (s.drawing < 0) return;
  Buffer& b = s.buffers[static_cast<std::size_t>(s.drawing)];
  const int first = whole ? 0 : changed.y_px;
  const int last = whole ? s.height_px - 1 : changed.y_px + changed.height_px - 1;
  for (int i = 0; i < kBuffers; ++i) {
    Buffer& other = s.buffers[static_cast<std::size_t>(i)];
    if (i == s.drawing || other.buffer == nullptr || last < first) continue;
    if (other.stale_last < other.stale_first) {
      other.stale_first = first;
      other.stale_last = last;
    } else {
      other.stale_first = std::min(other.stale_first, first);
      other.stale_last = std::max(other.stale_last, last);
    }
  }
  b.stale_first = 0;
  b.stale_last = -1;
  wl_surface_attach(s.surface, b.buffer, 0, 0);
  if (whole) {
    if (s.compositor_version >= 3) wl_surface_set_buffer_scale(s.surface, s.scale);
    region_over(wl_surface_set_opaque_region, true);
  }
  if (s.compositor_version >= 4) {
    if (whole)
      wl_surface_damage_buffer(s.surface, 0, 0, s.width_px, s.height_px);
    else if (changed.height_px > 0)
      wl_surface_damage_buffer(s.surface, changed.x_px, changed.y_px, changed.width_px, changed.height_px);
  } else {
    // In the surface's own units, a whole number of buffer pixels each.
    if (whole)
      wl_surface_damage(s.surface, 0, 0, s.width_px / s.scale, s.height_px / s.scale);
    else if (changed.height_px > 0)
      wl_surface_damage(s.surface, changed.x_px / s.scale, changed.y_px / s.scale,
                        (changed.width_px + s.scale - 1) / s.scale + 1,
                        (changed.height_px + s.scale - 1) / s.scale + 1);
  }
  if (s.frame != nullptr) wl_callback_destroy(s.frame);
  s.frame = wl_surface_frame(s.surface);
  wl_callback_add_listener(s.frame, &kFrameListener, &s);
  s.shown = false;
  wl_surface_commit(s.surface);
  b.busy = true;
  s.front = s.drawing;
  s.drawing = -1;
  // SDL's surface takes its black buffer once a size, and after it was
  // shown anew (a whole picture): then the window is mapped, its new size
  // in place.
  if (whole || !s.under_sent) {
    if (s.under_buffer.buffer == nullptr) make_buffer(s.under_buffer, s.width_px, s.height_px);
    if (s.under_buffer.buffer != nullptr) {
      wl_subsurface_set_position(s.subsurface, 0, 0);
      wl_surface_attach(s.under, s.under_buffer.buffer, 0, 0);
      wl_surface_damage(s.under, 0, 0, s.width_px, s.height_px);
      wl_surface_commit(s.under);
      s.under_sent = true;
    }
  }
  wl_display_flush(s.display);
}

bool wayland_picture_shown(bool& just_now) {
  Surface& s = surface();
  if (s.display != nullptr) take_events(0);
  just_now = s.shown_news;
  s.shown_news = false;
  return s.shown;
}

void close_wayland_surface() {
  Surface& s = surface();
  if (s.display == nullptr) return;
  if (s.frame != nullptr) wl_callback_destroy(s.frame);
  for (Buffer& b : s.buffers) free_buffer(b);
  free_buffer(s.under_buffer);
  if (s.subsurface != nullptr) wl_subsurface_destroy(s.subsurface);
  if (s.surface != nullptr) wl_surface_destroy(s.surface);
  if (s.shm != nullptr) wl_shm_destroy(s.shm);
  if (s.subcompositor != nullptr) wl_subcompositor_destroy(s.subcompositor);
  if (s.compositor != nullptr) wl_compositor_destroy(s.compositor);
  if (s.registry != nullptr) wl_registry_destroy(s.registry);
  wl_display_flush(s.display);
  if (s.queue != nullptr) wl_event_queue_destroy(s.queue);
  s = {};
}

#else

bool open_wayland_surface(SDL_Window*) { return false; }
void wayland_size(int& width_px, int& height_px) { width_px = height_px = 0; }
WaylandFrame begin_wayland_frame() { return {}; }
void end_wayland_frame(const PixelRect&, bool) {}
bool wayland_picture_shown(bool& just_now) {
  just_now = false;
  return true;
}
void close_wayland_surface() {}

#endif

} // namespace platform::sdl

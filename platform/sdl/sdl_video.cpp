// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window: the framebuffer and the colour table shown as a 4:3 CRT
// image, crisp at any size, presented at most once per display refresh,
// and only pictures that the program has settled on (sdl_present.cpp has
// the ways to the screen).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/common.h"
#include "platform/picture/colour.h"
#include "platform/picture/presentation.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_x11.h"

namespace platform::sdl {
namespace {

constexpr int kDefaultWindowWidthPt = 960;
constexpr int kDefaultWindowHeightPt = 720;
constexpr int kFallbackRefreshHz = 60;
constexpr int kNoDisplayExitCode = 4;
constexpr int kNoMemoryExitCode = 1;
constexpr const char* kNoMemoryMessage = "Not enough memory to allocate picture buffer";
// The window's title: the game's name. What a taskbar, a window list and
// Alt+Tab show; the keys are on the game's own keys card (K).
constexpr const char* kWindowTitle = "Vortane";
// The picture needs 15 bits a pixel or more (5 for each component); the
// window surface and the renderer offer nothing on a display of fewer.
constexpr int kFewestBitsPerPixel = 15;

// The mouse driver's own pointer: an arrow, '#' outline, '+' fill.
constexpr int kArrowWidthPx = 8;
constexpr int kArrowHeightPx = 11;
constexpr const char* kArrow[kArrowHeightPx] = {
    "#.......", "##......", "#+#.....", "#++#....", "#+++#...", "#++++#..",
    "#+++++#.", "#++++###", "#+##+#..", "##..#+#.", "....###.",
};

struct DriverPointer {
  bool visible = false;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  // An unseen pointer looks the same wherever it is.
  bool operator==(const DriverPointer& other) const {
    return visible == other.visible && (!visible || (x == other.x && y == other.y));
  }
};

// One picture: the framebuffer, the colour table and the driver's pointer.
struct Picture {
  std::array<std::uint8_t, kScreenBytes> vga{};
  std::array<std::uint8_t, kPaletteBytes> dac{};
  DriverPointer pointer;
};

// A picture settled while a sound goes on waits for the sound of its
// moment to come out of the speaker: the time it is due.
struct Held {
  Picture picture;
  std::uint64_t due_ns = 0;
  bool step = false; // a tone of the speaker starts with it: it keeps no refresh's beat
};
// At most this many pictures wait at once (a sound queued 150 ms ahead on
// a late machine holds ten slide steps back): past it, the newest takes
// the place of the last one waiting.
constexpr std::size_t kHeldPictures = 8;
// How far off the queue's word on when a sound comes out may be: the
// device takes a period (5 ms) at a time.
constexpr std::uint64_t kSoundEstimateSpreadNs = 5'000'000;

struct Display {
  Picture live;      // what the program draws into
  Picture settled;   // what it last settled on
  Picture due;       // the settled picture whose time has come: what the window is to show
  Picture on_screen; // what the window shows
  bool stale = true; // the window must be drawn again whatever the buffers say
  // The due picture is not the one on screen. Kept at each change of
  // either, so that a wait need not compare the two again and again.
  bool differs = false;
  // The pictures that wait for their sound, oldest first, and how long the
  // last of them waits.
  std::array<Held, kHeldPictures> held{};
  std::size_t held_first = 0, held_count = 0;
  std::uint64_t hold_ns = 0;
  std::array<std::uint32_t, 256> colours{};
  std::vector<std::uint32_t> rgb = std::vector<std::uint32_t>(kScreenBytes); // the picture in colours

  SDL_Window* window = nullptr;
  bool shown = false;
  bool hide_due = false; // hidden for the program, still on the screen
  bool system_pointer_hidden = true;
  PresentationClock clock{1'000'000'000 / kFallbackRefreshHz};
  std::uint64_t last_presented_ns = 0;
  std::uint64_t next_comparison_ns = 0;
  std::uint64_t presentations = 0;
};

Display& display() {
  static Display d;
  return d;
}

// Short of memory, SDL cannot load or open a display's libraries and says
// only that no display answers. Where this much cannot be had either, the
// display failed for want of memory (an X connection with its libraries
// takes a few MiB).
constexpr std::size_t kDisplayMemoryBytes = std::size_t{16} << 20;
bool memory_short() {
  void* volatile block = std::malloc(kDisplayMemoryBytes); // volatile: the request must be made
  const bool refused = block == nullptr;
  std::free(block);
  return refused;
}

[[noreturn]] void no_display(const std::string& why) {
  if (memory_short()) out_of_memory();
  const std::string line = "vortane: no display found (" + why + ")";
  report_error(line.c_str());
  end_program(kNoDisplayExitCode);
}

bool named_driver() {
  const char* name = SDL_getenv("SDL_VIDEODRIVER");
  return name != nullptr && *name != '\0';
}

// A request of the program's own that cannot be met ends it as any
// memory block does, with the message; the ending asks for no more.
void memory_ran_out() {
  std::set_new_handler(nullptr);
  out_of_memory();
}

void init_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Short of memory, the display's and the sound's libraries fail first,
  // each with complaints of its own on standard error (PulseAudio's and
  // ALSA's "mmap() failed" lines), or the sound takes what the game then
  // lacks. Where the room they and the game need cannot be had before
  // they are opened, the game says so in its one line.
  if (memory_short()) out_of_memory();
  std::set_new_handler(memory_ran_out);
  // Ctrl+C in a terminal should end the program, not arrive as a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The click that brings the window to the front is a click of the game:
  // a game played with the mouse alone should not lose it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // What a player can do about it.
  const char* nothing_answers =
      "neither X11 nor Wayland answers; start Vortane from a desktop session, or set DISPLAY to the display to use";
  bool x11_only = false;
#ifdef SDL_VIDEO_DRIVER_WAYLAND
  // Without XDG_RUNTIME_DIR no Wayland display can be found, and Wayland's
  // library would say so on its own line before ours: only X11 is tried.
  const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  x11_only =
      !named_driver() && (runtime_dir == nullptr || *runtime_dir == '\0') && (wayland == nullptr || *wayland != '/');
  if (x11_only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  int started = 0;
  {
    const QuickInputMethod quick; // the start reads no compose table (sdl_x11.h)
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) no_display(x11_only ? nothing_answers : SDL_GetError());
  // Without a named driver SDL falls back to drawing into memory, where
  // nobody sees the game: that is no display, not a window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!named_driver() && (driver == "offscreen" || driver == "dummy")) no_display(nothing_answers);
}

// SDL knows no pixel format for a display of palette colours (X11 at 8
// bits a pixel), and no way to the screen then: the depth is what to say.
void refuse_shallow_display(SDL_Window* window) {
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  int depth = SDL_BITSPERPIXEL(format);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) depth = x11_window_depth(window);
  if (depth == 0 || (depth >= kFewestBitsPerPixel && !SDL_ISPIXELFORMAT_INDEXED(format))) return;
  const std::string line = "vortane: the display's colour depth of " + std::to_string(depth) +
                           " bits a pixel is not supported (the game needs " + std::to_string(kFewestBitsPerPixel) +
                           " or more)";
  report_error(line.c_str());
  end_program(kNoDisplayExitCode);
}

void update_refresh_interval() {
  Display& d = display();
  SDL_DisplayMode mode;
  int hz = kFallbackRefreshHz;
  const int index = SDL_GetWindowDisplayIndex(d.window);
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  d.clock.set_refresh_interval(1'000'000'000ull / static_cast<unsigned>(hz));
}

// 960 x 720, or the largest 4:3 size that fits the desktop when it is smaller.
void initial_window_size(int& width_pt, int& height_pt) {
  width_pt = kDefaultWindowWidthPt;
  height_pt = kDefaultWindowHeightPt;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (usable.w >= width_pt && usable.h >= height_pt) return;
  const PixelRect fit = image_rect(usable.w * 9 / 10, usable.h * 9 / 10);
  if (fit.width_px > 0) {
    width_pt = fit.width_px;
    height_pt = fit.height_px;
  }
}

void create_window() {
  Display& d = display();
  int width_pt = 0, height_pt = 0;
  initial_window_size(width_pt, height_pt);
  const Backend backend = choose_backend();
  // The window's surface is drawn by the CPU and sent as it is: never
  // through an OpenGL context that would draw it in software.
  if (backend == Backend::WindowSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The window is made whole (icon, least size, its presenter, a black
  // background) before show_window maps it.
  d.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_pt, height_pt,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (d.window == nullptr) {
    if (sdl_out_of_memory()) out_of_memory();
    no_display(SDL_GetError());
  }
  watch_x11_display(d.window);
  refuse_shallow_display(d.window);
  set_window_icon(d.window);
  SDL_SetWindowMinimumSize(d.window, kScreenWidthPx, kScreenWidthPx * kAspectHeight / kAspectWidth);
  // A window system without surfaces of its own (Wayland) gets one of the
  // platform's, or draws through the renderer, in software if need be.
  if (!open_presenter(d.window, backend)) {
    if (sdl_out_of_memory()) out_of_memory(); // another way would fail for it too
    if (backend != Backend::WindowSurface ||
        (!open_presenter(d.window, Backend::WaylandSurface) && !open_presenter(d.window, Backend::Renderer))) {
      if (sdl_out_of_memory()) out_of_memory();
      no_display(SDL_GetError());
    }
  }
  black_x11_background(d.window);
  d.system_pointer_hidden = false; // until hide_system_pointer
  update_refresh_interval();
}

void draw_driver_pointer(std::uint32_t* pixels, const DriverPointer& pointer) {
  const int left = pointer.x / 2;
  const int top = pointer.y;
  for (int row = 0; row < kArrowHeightPx && top + row < kScreenHeightPx; ++row)
    for (int col = 0; col < kArrowWidthPx && left + col < kScreenWidthPx; ++col) {
      const char c = kArrow[row][col];
      if (c == '.') continue;
      pixels[(top + row) * kScreenWidthPx + left + col] = c == '#' ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

// The due picture in colours, source rows first_row to last_row.
void colour_rows(int first_row, int last_row) {
  Display& d = display();
  const Picture& p = d.due;
  const bool red_first = colours_red_first();
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* rgb = &p.dac[static_cast<std::size_t>(i * 3)];
    const std::uint32_t r = expand_component(rgb[0]), g = expand_component(rgb[1]), b = expand_component(rgb[2]);
    d.colours[static_cast<std::size_t>(i)] = 0xFF000000u | (red_first ? b << 16 | g << 8 | r : r << 16 | g << 8 | b);
  }
  for (int i = first_row * kScreenWidthPx; i < (last_row + 1) * kScreenWidthPx; ++i)
    d.rgb[static_cast<std::size_t>(i)] = d.colours[p.vga[static_cast<std::size_t>(i)]];
  if (p.pointer.visible) draw_driver_pointer(d.rgb.data(), p.pointer);
}

// The window must be drawn again whatever the buffers say.
void mark_stale() {
  Display& d = display();
  d.stale = true;
  d.clock.mark_pending(now_ns());
}

// The source rows that differ between the due and the shown picture, or
// all of them when more than the pixels changed.
bool changed_rows(int& first_row, int& last_row) {
  const Display& d = display();
  first_row = 0;
  last_row = kScreenHeightPx - 1;
  if (d.stale || d.due.dac != d.on_screen.dac || !(d.due.pointer == d.on_screen.pointer)) return true;
  if (!d.differs) return false;
  const std::uint8_t* now = d.due.vga.data();
  const std::uint8_t* was = d.on_screen.vga.data();
  const auto row_differs = [&](int y) {
    return std::memcmp(now + y * kScreenWidthPx, was + y * kScreenWidthPx, kScreenWidthPx) != 0;
  };
  while (first_row < kScreenHeightPx && !row_differs(first_row)) ++first_row;
  if (first_row == kScreenHeightPx) return false;
  while (!row_differs(last_row)) --last_row;
  return true;
}

bool same(const Picture& a, const Picture& b) { return a.vga == b.vga && a.dac == b.dac && a.pointer == b.pointer; }

// The window is to show this picture now; one that a sound starts with is
// shown without waiting for the refresh (those before it waited for their
// sound too, and were shown late by as much).
void make_due(const Picture& picture, std::uint64_t now, bool step = false) {
  Display& d = display();
  if (step) d.clock.free_the_beat();
  d.due = picture;
  d.next_comparison_ns = 0;
  d.differs = !same(d.due, d.on_screen);
  if (d.shown && d.differs) d.clock.mark_pending(now);
}

// The held pictures whose time has come: the newest of them is due.
void take_due_pictures(std::uint64_t now) {
  Display& d = display();
  const Held* newest = nullptr;
  while (d.held_count > 0 && d.held[d.held_first].due_ns <= now) {
    newest = &d.held[d.held_first];
    d.held_first = (d.held_first + 1) % kHeldPictures;
    --d.held_count;
  }
  if (newest != nullptr) make_due(newest->picture, now, newest->step);
}

// Whether the next picture must wait for the display to show the last
// one: a Wayland compositor shows one picture a refresh and says when it
// has, and a picture sent before that would be lost beside the last. Once
// it has, the next picture goes at once, so that each refresh gets one. A
// compositor that says nothing (a hidden window) is waited for two
// refreshes at most.
bool display_busy(std::uint64_t now) {
  Display& d = display();
  bool just_now = false;
  if (last_picture_shown(just_now)) {
    if (just_now) d.clock.free_the_beat();
    return false;
  }
  return now < d.last_presented_ns + 2 * d.clock.refresh_interval_ns();
}

const Held& last_held() {
  const Display& d = display();
  return d.held[(d.held_first + d.held_count - 1) % kHeldPictures];
}

} // namespace

std::uint8_t* screen() { return display().live.vga.data(); }

void write_palette(int first_entry, int entries, const std::uint8_t* rgb) {
  // The adapter keeps six bits of each component.
  std::uint8_t* dac = &display().live.dac[static_cast<std::size_t>(first_entry * 3)];
  for (int i = 0; i < entries * 3; ++i) dac[i] = rgb[i] & 0x3F;
}

void read_palette(int entry, std::uint8_t* rgb) {
  std::memcpy(rgb, &display().live.dac[static_cast<std::size_t>(entry * 3)], 3);
}

void show_window() {
  Display& d = display();
  init_video();
  if (d.window == nullptr) create_window();
  if (!d.shown && !d.hide_due) SDL_ShowWindow(d.window);
  d.hide_due = false;
  d.shown = true;
  mark_stale();
}

// The window goes from the screen at the program's next wait: a program
// that ends instead leaves it to the system, which takes it down with the
// process. (Under Wine, a window hidden while a window manager is expected
// but none runs waits 2 s for it to answer.)
void hide_window() {
  Display& d = display();
  if (d.window != nullptr && d.shown) d.hide_due = true;
  d.shown = false;
}

void hide_window_if_due() {
  Display& d = display();
  if (!d.hide_due) return;
  d.hide_due = false;
  if (d.window != nullptr && !d.shown) SDL_HideWindow(d.window);
}

bool window_shown() { return display().shown; }
bool video_ready() { return display().window != nullptr; }
SDL_Window* window() { return display().window; }

Viewport viewport() {
  Display& d = display();
  Viewport v;
  if (d.window == nullptr) return v;
  SDL_GetWindowSize(d.window, &v.window_width_pt, &v.window_height_pt);
  int w = 0, h = 0;
  output_size(w, h);
  v.output_width_px = w > 0 ? w : v.window_width_pt;
  v.output_height_px = h > 0 ? h : v.window_height_pt;
  return v;
}

bool handle_display_event(const SDL_Event& event) {
  Display& d = display();
  switch (event.type) {
  case SDL_WINDOWEVENT:
    switch (event.window.event) {
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: update_refresh_interval(); [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: mark_stale(); break;
    default: break;
    }
    return true;
  case SDL_RENDER_TARGETS_RESET: mark_stale(); return true;
  case SDL_RENDER_DEVICE_RESET:
    renderer_reset();
    mark_stale();
    return true;
  case SDL_KEYDOWN: {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt_enter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (!alt_enter && key != SDLK_F11) return false;
    // Without a window manager nobody can give the window the screen: it
    // stays as it is rather than being drawn for a size it does not have.
    if (event.key.repeat == 0 && d.window != nullptr && window_manager_running(d.window)) {
      const bool fullscreen = SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
      SDL_SetWindowFullscreen(d.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      mark_stale();
    }
    return true;
  }
  default: return false;
  }
}

void track_system_pointer(int window_x_pt, int window_y_pt) {
  Display& d = display();
  const bool over = over_image(viewport(), window_x_pt, window_y_pt);
  if (over == d.system_pointer_hidden) return;
  SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
  d.system_pointer_hidden = over;
}

void hide_system_pointer() {
  Display& d = display();
  if (d.window == nullptr || d.system_pointer_hidden) return;
  SDL_ShowCursor(SDL_DISABLE);
  d.system_pointer_hidden = true;
}

bool system_pointer_hidden() { return display().system_pointer_hidden; }

void set_driver_pointer(bool visible, std::uint16_t x, std::uint16_t y) { display().live.pointer = {visible, x, y}; }

void settle() {
  Display& d = display();
  if (same(d.settled, d.live)) return;
  d.settled = d.live;
  const std::uint64_t now = now_ns();
  if (!d.shown) {
    make_due(d.settled, now);
    return;
  }
  // While a sound goes on, the picture waits until the sound of its moment
  // comes out of the speaker, so that it is seen as that sound is heard. A
  // picture settled while others still wait waits as long as the last of
  // them did, so that none overtakes another and none is lost to a delay
  // that shrinks; once none waits, a picture without a sound shows at once.
  // Within a stretch of sound the device's queue tells when only to about
  // a period (kSoundEstimateSpreadNs): the delay known at the stretch's
  // start holds until the queue says the sound comes later than that (a
  // device slower than its rate), so that the spread does not add up.
  const SoundOut out = sound_out(timeline_ns());
  if (out.at_ns > now) {
    const std::uint64_t delay = out.at_ns - now;
    if (out.exact || d.hold_ns == 0 || delay > d.hold_ns + kSoundEstimateSpreadNs) d.hold_ns = delay;
  } else if (d.held_count == 0) {
    d.hold_ns = 0;
  }
  std::uint64_t due = now + d.hold_ns;
  if (d.held_count > 0) due = std::max(due, last_held().due_ns);
  if (due <= now) {
    make_due(d.settled, now);
    return;
  }
  const Held held{d.settled, due, out.step && out.at_ns > now};
  if (d.held_count == kHeldPictures) {
    d.held[(d.held_first + d.held_count - 1) % kHeldPictures] = held;
    return;
  }
  d.held[(d.held_first + d.held_count) % kHeldPictures] = held;
  ++d.held_count;
}

std::uint64_t picture_delay_ns() {
  const Display& d = display();
  return d.held_count > 0 ? d.hold_ns : 0;
}

bool change_pending() {
  Display& d = display();
  take_due_pictures(now_ns());
  return d.shown && (d.stale || d.differs || d.held_count > 0);
}

bool drawing_unsettled() {
  const Display& d = display();
  return !(d.live.pointer == d.settled.pointer) || d.live.dac != d.settled.dac || d.live.vga != d.settled.vga;
}

std::uint64_t next_presentation_ns() {
  Display& d = display();
  // A busy display says when it is done through the window system's socket,
  // which wakes the waits; they look again when it has waited too long.
  if (display_busy(now_ns()))
    return std::max(d.clock.next_ns(), d.last_presented_ns + 2 * d.clock.refresh_interval_ns());
  // Nothing due differs from the screen: the next is the first held one,
  // at its time if a tone starts with it.
  if (!d.stale && !d.differs && d.held_count > 0) {
    const Held& first = d.held[d.held_first];
    return first.step ? first.due_ns : std::max(d.clock.next_ns(), first.due_ns);
  }
  return d.clock.next_ns();
}

std::uint64_t presentation_wake_ns(std::uint64_t now, std::uint64_t deadline) {
  Display& d = display();
  take_due_pictures(now);
  int first_row = 0, last_row = 0;
  if (d.shown && !d.stale && !d.differs && d.held_count > 0) {
    const std::uint64_t due = next_presentation_ns();
    return due < deadline ? due : 0;
  }
  if (!d.shown || !changed_rows(first_row, last_row)) return 0;
  d.clock.mark_pending(now);
  return d.clock.wake_ns(now, deadline, presentation_pixels(first_row, last_row, d.stale));
}

void present_if_due(std::uint64_t deadline_ns) {
  Display& d = display();
  const std::uint64_t now = now_ns();
  take_due_pictures(now);
  if (!d.shown || display_busy(now) || now + d.clock.early_ns() < d.clock.next_ns()) return;
  // Busy polls call this thousands of times a second: after finding the
  // picture unchanged, compare the 64 000 bytes again only a little later.
  if (!d.stale && now < d.next_comparison_ns) return;
  int first_row = 0, last_row = 0;
  if (!changed_rows(first_row, last_row)) {
    d.clock.clear_pending();
    d.next_comparison_ns = now + d.clock.refresh_interval_ns() / 4;
    return;
  }
  d.clock.mark_pending(now);
  if (d.clock.due(now, deadline_ns, presentation_pixels(first_row, last_row, d.stale))) present();
}

void present() {
  Display& d = display();
  if (!d.shown) return;
  const std::uint64_t start = now_ns();
  int first_row = 0, last_row = 0;
  const bool changed = changed_rows(first_row, last_row);
  std::uint64_t pixels = 0;
  ++d.presentations;
  d.last_presented_ns = start;
  if (changed) {
    pixels = presentation_pixels(first_row, last_row, d.stale);
    colour_rows(first_row, last_row);
    // The scaled picture's buffers grow with the window.
    try {
      present_picture(d.rgb.data(), first_row, last_row, d.stale);
    } catch (const std::bad_alloc&) {
      out_of_memory();
    }
  }
  d.on_screen = d.due;
  d.stale = false;
  d.differs = false;
  d.clock.record(start, now_ns() - start, pixels);
}

void present_black_screen() {
  present();
  display().clock.free_the_beat();
}

std::uint64_t presentation_cost_ns() {
  int width = 0, height = 0;
  output_size(width, height);
  return display().clock.cost_ns(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
}
const char* renderer_name() { return presenter_name(); }

std::uint64_t presentations() { return display().presentations; }
std::uint64_t refresh_interval_ns() { return display().clock.refresh_interval_ns(); }

bool sdl_out_of_memory() {
  const char* error = SDL_GetError();
  return error != nullptr && std::strstr(error, "Out of memory") != nullptr;
}

void out_of_memory() {
  report_error(kNoMemoryMessage);
  end_program(kNoMemoryExitCode);
}

void close_video() {
  Display& d = display();
  close_presenter();
  if (d.window != nullptr) SDL_DestroyWindow(d.window);
  d.window = nullptr;
  d.shown = false;
  d.hide_due = false;
}

} // namespace platform::sdl

// The window: the framebuffer and the colour table shown as a 4:3 CRT
// image, crisp at any size (whole-number nearest-neighbour prescale, then
// one smooth scale), presented at most once per display refresh.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/common.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_x11.h"

namespace platform::sdl {
namespace {

constexpr int kDefaultWindowWidthPt = 960;
constexpr int kDefaultWindowHeightPt = 720;
constexpr int kFallbackRefreshHz = 60;
constexpr int kNoDisplayExitCode = 4;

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

struct Display {
  std::array<std::uint8_t, kScreenBytes> vga{};
  std::array<std::uint8_t, kPaletteBytes> dac{};
  // What the window shows now, to see whether anything changed since.
  std::array<std::uint8_t, kScreenBytes> shown_vga{};
  std::array<std::uint8_t, kPaletteBytes> shown_dac{};
  DriverPointer pointer;
  DriverPointer shown_pointer;
  bool stale = true; // the window must be drawn again whatever the buffers say
  std::array<std::uint32_t, 256> colours{};

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* image = nullptr;     // 320 x 200, one texel per pixel
  SDL_Texture* prescaled = nullptr; // a whole multiple of it, or null
  Prescale prescale{0, 0};
  int max_texture_px = 4096;
  bool shown = false;
  bool system_pointer_hidden = true;
  std::uint64_t refresh_interval_ns = 1'000'000'000 / kFallbackRefreshHz;
  std::uint64_t last_presentation_ns = 0;
  bool presented_once = false;
  std::uint64_t next_comparison_ns = 0;
  std::uint64_t presentations = 0;
  std::uint64_t presentation_cost_ns = 0;
  std::string renderer_name = "none";
};

Display& display() {
  static Display d;
  return d;
}

[[noreturn]] void no_display(const std::string& why) {
  const std::string line = "vortane: no display found (" + why + ")";
  report_error(line.c_str());
  end_program(kNoDisplayExitCode);
}

bool named_driver() {
  const char* name = SDL_getenv("SDL_VIDEODRIVER");
  return name != nullptr && *name != '\0';
}

void init_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Ctrl+C in a terminal should end the program, not arrive as a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) no_display(SDL_GetError());
  // Without a named driver SDL falls back to drawing into memory, where
  // nobody sees the game: that is no display, not a window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!named_driver() && (driver == "offscreen" || driver == "dummy"))
    no_display("neither X11 nor Wayland answers; set SDL_VIDEODRIVER to draw off screen");
}

void update_refresh_interval() {
  Display& d = display();
  SDL_DisplayMode mode;
  int hz = kFallbackRefreshHz;
  const int index = SDL_GetWindowDisplayIndex(d.window);
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  d.refresh_interval_ns = 1'000'000'000ull / static_cast<unsigned>(hz);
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
  d.window = SDL_CreateWindow("Vortane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_pt, height_pt,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (d.window == nullptr) no_display(SDL_GetError());
  watch_x11_display(d.window);
  SDL_SetWindowMinimumSize(d.window, kScreenWidthPx, kScreenWidthPx * kAspectHeight / kAspectWidth);
  // No vsync: a presentation must never hold up the program's precise waits.
  d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (d.renderer == nullptr) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  if (d.renderer == nullptr) no_display(SDL_GetError());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(d.renderer, &info) == 0) {
    d.renderer_name = info.name;
    if (info.max_texture_width > 0) d.max_texture_px = std::min(info.max_texture_width, info.max_texture_height);
  }
  d.image = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidthPx,
                              kScreenHeightPx);
  if (d.image == nullptr) no_display(SDL_GetError());
  SDL_SetTextureScaleMode(d.image, SDL_ScaleModeNearest);
  SDL_ShowCursor(SDL_DISABLE);
  d.system_pointer_hidden = true;
  update_refresh_interval();
}

// The prescaled texture for the current output size, made anew when the
// whole-number factors change.
SDL_Texture* prescaled_for(const PixelRect& rect) {
  Display& d = display();
  if (!SDL_RenderTargetSupported(d.renderer)) return nullptr;
  const Prescale want = prescale_for(rect, d.max_texture_px);
  if (d.prescaled != nullptr && want.x_factor == d.prescale.x_factor && want.y_factor == d.prescale.y_factor)
    return d.prescaled;
  if (d.prescaled != nullptr) SDL_DestroyTexture(d.prescaled);
  d.prescaled = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kScreenWidthPx * want.x_factor, kScreenHeightPx * want.y_factor);
  d.prescale = want;
  if (d.prescaled != nullptr) SDL_SetTextureScaleMode(d.prescaled, SDL_ScaleModeLinear);
  return d.prescaled;
}

void draw_driver_pointer(std::uint32_t* pixels, int pitch_px, const DriverPointer& pointer) {
  const int left = pointer.x / 2;
  const int top = pointer.y;
  for (int row = 0; row < kArrowHeightPx && top + row < kScreenHeightPx; ++row)
    for (int col = 0; col < kArrowWidthPx && left + col < kScreenWidthPx; ++col) {
      const char c = kArrow[row][col];
      if (c == '.') continue;
      pixels[(top + row) * pitch_px + left + col] = c == '#' ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

void upload_image() {
  Display& d = display();
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* rgb = &d.dac[static_cast<std::size_t>(i * 3)];
    d.colours[static_cast<std::size_t>(i)] = 0xFF000000u | std::uint32_t{expand_component(rgb[0])} << 16 |
                                             std::uint32_t{expand_component(rgb[1])} << 8 | expand_component(rgb[2]);
  }
  void* locked = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(d.image, nullptr, &locked, &pitch_bytes) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(locked);
  const int pitch_px = pitch_bytes / 4;
  for (int y = 0; y < kScreenHeightPx; ++y) {
    const std::uint8_t* src = &d.vga[static_cast<std::size_t>(y * kScreenWidthPx)];
    std::uint32_t* dst = pixels + y * pitch_px;
    for (int x = 0; x < kScreenWidthPx; ++x) dst[x] = d.colours[src[x]];
  }
  if (d.pointer.visible) draw_driver_pointer(pixels, pitch_px, d.pointer);
  SDL_UnlockTexture(d.image);
}

} // namespace

std::uint8_t* screen() { return display().vga.data(); }

void write_palette(int first_entry, int entries, const std::uint8_t* rgb) {
  // The adapter keeps six bits of each component.
  std::uint8_t* dac = &display().dac[static_cast<std::size_t>(first_entry * 3)];
  for (int i = 0; i < entries * 3; ++i) dac[i] = rgb[i] & 0x3F;
}

void read_palette(int entry, std::uint8_t* rgb) {
  std::memcpy(rgb, &display().dac[static_cast<std::size_t>(entry * 3)], 3);
}

void show_window() {
  Display& d = display();
  init_video();
  if (d.window == nullptr) create_window();
  if (!d.shown) SDL_ShowWindow(d.window);
  d.shown = true;
  d.stale = true;
}

void hide_window() {
  Display& d = display();
  if (d.window != nullptr && d.shown) SDL_HideWindow(d.window);
  d.shown = false;
}

bool window_shown() { return display().shown; }
bool video_ready() { return display().window != nullptr; }
SDL_Window* window() { return display().window; }

Viewport viewport() {
  Display& d = display();
  Viewport v;
  if (d.window == nullptr) return v;
  SDL_GetWindowSize(d.window, &v.window_width_pt, &v.window_height_pt);
  if (SDL_GetRendererOutputSize(d.renderer, &v.output_width_px, &v.output_height_px) != 0) {
    v.output_width_px = v.window_width_pt;
    v.output_height_px = v.window_height_pt;
  }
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
    case SDL_WINDOWEVENT_RESTORED: d.stale = true; break;
    default: break;
    }
    return true;
  case SDL_RENDER_TARGETS_RESET: d.stale = true; return true;
  case SDL_RENDER_DEVICE_RESET:
    // The textures went with the device: make them anew.
    d.prescaled = nullptr;
    d.prescale = {0, 0};
    d.image = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidthPx,
                                kScreenHeightPx);
    if (d.image != nullptr) SDL_SetTextureScaleMode(d.image, SDL_ScaleModeNearest);
    d.stale = true;
    return true;
  case SDL_KEYDOWN: {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt_enter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (!alt_enter && key != SDLK_F11) return false;
    if (event.key.repeat == 0 && d.window != nullptr) {
      const bool fullscreen = SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
      SDL_SetWindowFullscreen(d.window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      d.stale = true;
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

bool system_pointer_hidden() { return display().system_pointer_hidden; }

void set_driver_pointer(bool visible, std::uint16_t x, std::uint16_t y) { display().pointer = {visible, x, y}; }

bool change_pending() {
  const Display& d = display();
  if (!d.shown) return false;
  return d.stale || !(d.pointer == d.shown_pointer) || d.dac != d.shown_dac || d.vga != d.shown_vga;
}

std::uint64_t next_presentation_ns() {
  const Display& d = display();
  return d.presented_once ? d.last_presentation_ns + d.refresh_interval_ns : 0;
}

void present_if_due() {
  Display& d = display();
  const std::uint64_t now = now_ns();
  if (!d.shown || now < next_presentation_ns()) return;
  // Busy polls call this thousands of times a second: after finding the
  // picture unchanged, compare the 64 000 bytes again only a little later.
  if (!d.stale && now < d.next_comparison_ns) return;
  if (change_pending())
    present();
  else
    d.next_comparison_ns = now + d.refresh_interval_ns / 4;
}

void present() {
  Display& d = display();
  if (!d.shown) return;
  d.shown_vga = d.vga;
  d.shown_dac = d.dac;
  d.shown_pointer = d.pointer;
  d.stale = false;
  d.last_presentation_ns = now_ns();
  d.presented_once = true;
  ++d.presentations;

  if (d.image == nullptr) return;
  upload_image();
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(d.renderer, &output_w, &output_h);
  const PixelRect rect = image_rect(output_w, output_h);
  SDL_SetRenderTarget(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  if (rect.width_px > 0 && rect.height_px > 0) {
    const SDL_Rect target{rect.x_px, rect.y_px, rect.width_px, rect.height_px};
    SDL_Texture* prescaled = prescaled_for(rect);
    if (prescaled != nullptr && SDL_SetRenderTarget(d.renderer, prescaled) == 0) {
      SDL_RenderCopy(d.renderer, d.image, nullptr, nullptr);
      SDL_SetRenderTarget(d.renderer, nullptr);
      SDL_RenderCopy(d.renderer, prescaled, nullptr, &target);
    } else {
      SDL_RenderCopy(d.renderer, d.image, nullptr, &target);
    }
  }
#ifdef __EMSCRIPTEN__
  // In the browser SDL would hand the page its event loop after every
  // presentation, and the platform presents from inside its polls (the
  // status register's too): a poll of one scan line would take a frame.
  // The waits still yield, through SDL_Delay.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
  SDL_RenderPresent(d.renderer);
#ifdef __EMSCRIPTEN__
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "1");
#endif
  // Rises at once, falls slowly: a wait rather skips a presentation than overruns.
  const std::uint64_t took = now_ns() - d.last_presentation_ns;
  d.presentation_cost_ns = took > d.presentation_cost_ns ? took : (d.presentation_cost_ns * 7 + took) / 8;
}

std::uint64_t presentation_cost_ns() { return display().presentation_cost_ns; }
const char* renderer_name() { return display().renderer_name.c_str(); }

std::uint64_t presentations() { return display().presentations; }
std::uint64_t refresh_interval_ns() { return display().refresh_interval_ns; }

void close_video() {
  Display& d = display();
  if (d.prescaled != nullptr) SDL_DestroyTexture(d.prescaled);
  if (d.image != nullptr) SDL_DestroyTexture(d.image);
  if (d.renderer != nullptr) SDL_DestroyRenderer(d.renderer);
  if (d.window != nullptr) SDL_DestroyWindow(d.window);
  d.prescaled = d.image = nullptr;
  d.renderer = nullptr;
  d.window = nullptr;
  d.shown = false;
}

} // namespace platform::sdl

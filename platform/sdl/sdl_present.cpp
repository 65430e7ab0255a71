// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three ways a settled picture reaches the screen. They take the
// picture in colours, 320 x 200, and the source rows that changed.
//
// - Wherever the window system gives the window a surface of its own (X11
//   with its shared memory, Windows with GDI), the picture is scaled on the
//   CPU into it, only the rows that changed, and sent to the window system
//   in one copy: under 1 ms a picture at 960 x 720, with or without a GPU.
//   OpenGL without a GPU would draw in software, at 10-20 ms and some
//   60 MiB a window; Direct3D under Wine is slower still.
// - Where it gives none but the window is a Wayland one, the same CPU
//   scale goes into buffers of the platform's own in shared memory, only
//   the rows that changed, sent with those rows as damage
//   (sdl_wayland.cpp): SDL 2.26 would draw a Wayland window only through
//   OpenGL, in software without a GPU.
// - Where it gives none otherwise, the same CPU scale goes into a texture
//   of the image's size, only the rows that changed, which SDL's renderer
//   copies pixel for pixel; where the image is larger than a texture may
//   be, the renderer scales in two passes of the same look: a whole-number
//   nearest-neighbour prescale, then one smooth scale.
// - In the browser, the same CPU scale goes into the page's canvas through
//   its 2D context, only the band that changed.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/picture/presentation.h"
#include "platform/picture/surface_update.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_wayland.h"

namespace platform::sdl {
namespace {

// The CPU scale has no texture limit; this keeps its tables in reason.
constexpr int kLargestPrescalePx = 1 << 14;

struct Presenter {
  Backend backend = Backend::Renderer;
  SDL_Window* window = nullptr;
  Scaler scaler;
  std::vector<std::uint32_t> image; // the scaled picture, where the output needs a copy of its own
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;   // 320 x 200, one texel per pixel
  SDL_Texture* prescaled = nullptr; // a whole multiple of it, or null
  SDL_Texture* scaled = nullptr;    // the image rectangle's size, drawn by the CPU scale
  int scaled_w = 0, scaled_h = 0;
  Prescale prescale{0, 0};
  int max_texture_px = 4096;
  std::string name = "none";
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

SDL_Texture* make_texture() {
  Presenter& p = presenter();
  SDL_Texture* texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           kScreenWidthPx, kScreenHeightPx);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

bool open_renderer() {
  Presenter& p = presenter();
  // No vsync: a presentation must never hold up the program's precise waits.
  p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (p.renderer == nullptr) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (p.renderer == nullptr) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(p.renderer, &info) == 0) {
    p.name = info.name;
    if (info.max_texture_width > 0) p.max_texture_px = std::min(info.max_texture_width, info.max_texture_height);
  }
  p.texture = make_texture();
  return p.texture != nullptr;
}

// The prescaled texture for the current output size, made anew when the
// whole-number factors change.
SDL_Texture* prescaled_for(const PixelRect& rect) {
  Presenter& p = presenter();
  if (!SDL_RenderTargetSupported(p.renderer)) return nullptr;
  const Prescale want = prescale_for(rect, p.max_texture_px);
  if (p.prescaled != nullptr && want.x_factor == p.prescale.x_factor && want.y_factor == p.prescale.y_factor)
    return p.prescaled;
  if (p.prescaled != nullptr) SDL_DestroyTexture(p.prescaled);
  p.prescaled = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kScreenWidthPx * want.x_factor, kScreenHeightPx * want.y_factor);
  p.prescale = want;
  if (p.prescaled != nullptr) SDL_SetTextureScaleMode(p.prescaled, SDL_ScaleModeLinear);
  return p.prescaled;
}

// The image rectangle for an output size, the scaler set for it, and the
// output rows to draw: all of them when the size changed or `whole`.
struct Band {
  PixelRect rect;
  int first_row = 0;
  int last_row = -1;
  bool whole = false;
};
Band band_for(int output_w, int output_h, int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  Band band;
  band.rect = image_rect(output_w, output_h);
  band.whole = whole || band.rect.width_px != p.scaler.width_px() || band.rect.height_px != p.scaler.height_px();
  p.scaler.resize(band.rect.width_px, band.rect.height_px, kLargestPrescalePx);
  if (band.whole) {
    first_source = 0;
    last_source = kScreenHeightPx - 1;
  }
  p.scaler.output_rows(first_source, last_source, band.first_row, band.last_row);
  return band;
}

// The two passes on the GPU, where the image is larger than a texture may be.
void present_prescaled(const std::uint32_t* picture) {
  Presenter& p = presenter();
  if (p.texture == nullptr) p.texture = make_texture(); // after a device reset that could not make it
  if (p.texture == nullptr && sdl_out_of_memory()) out_of_memory();
  if (p.texture == nullptr) return;
  SDL_UpdateTexture(p.texture, nullptr, picture, kScreenWidthPx * 4);
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(p.renderer, &output_w, &output_h);
  const PixelRect rect = image_rect(output_w, output_h);
  SDL_SetRenderTarget(p.renderer, nullptr);
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  if (rect.width_px > 0 && rect.height_px > 0) {
    const SDL_Rect target{rect.x_px, rect.y_px, rect.width_px, rect.height_px};
    SDL_Texture* prescaled = prescaled_for(rect);
    if (prescaled != nullptr && SDL_SetRenderTarget(p.renderer, prescaled) == 0) {
      SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr);
      SDL_SetRenderTarget(p.renderer, nullptr);
      SDL_RenderCopy(p.renderer, prescaled, nullptr, &target);
    } else {
      SDL_RenderCopy(p.renderer, p.texture, nullptr, &target);
    }
  }
  SDL_RenderPresent(p.renderer);
}

// The CPU scale into a texture of the image's size, only the rows that
// changed, then one copy pixel for pixel: software OpenGL draws that at a
// fraction of the cost of its two passes. Made anew when the size changes.
bool scaled_texture_for(const PixelRect& rect) {
  Presenter& p = presenter();
  if (p.scaled != nullptr && p.scaled_w == rect.width_px && p.scaled_h == rect.height_px) return true;
  if (p.scaled != nullptr) SDL_DestroyTexture(p.scaled);
  p.scaled = nullptr;
  p.scaled_w = p.scaled_h = 0;
  if (rect.width_px > p.max_texture_px || rect.height_px > p.max_texture_px) return false;
  p.scaled = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, rect.width_px,
                               rect.height_px);
  if (p.scaled == nullptr) return false;
  SDL_SetTextureScaleMode(p.scaled, SDL_ScaleModeNearest);
  p.scaled_w = rect.width_px;
  p.scaled_h = rect.height_px;
  return true;
}

void present_with_renderer(const std::uint32_t* picture, int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  int output_w = 0, output_h = 0;
  SDL_GetRendererOutputSize(p.renderer, &output_w, &output_h);
  const bool new_texture = p.scaled == nullptr || p.scaled_w != image_rect(output_w, output_h).width_px ||
                           p.scaled_h != image_rect(output_w, output_h).height_px;
  Band band = band_for(output_w, output_h, first_source, last_source, whole || new_texture);
  const PixelRect& rect = band.rect;
  if (rect.width_px <= 0 || rect.height_px <= 0 || !scaled_texture_for(rect)) {
    present_prescaled(picture);
    return;
  }
  if (band.last_row >= band.first_row) {
    p.image.resize(static_cast<std::size_t>(rect.width_px) * static_cast<std::size_t>(rect.height_px));
    p.scaler.scale(picture, band.first_row, band.last_row, p.image.data(), rect.width_px);
    const SDL_Rect rows{0, band.first_row, rect.width_px, band.last_row - band.first_row + 1};
    SDL_UpdateTexture(p.scaled, &rows,
                      &p.image[static_cast<std::size_t>(band.first_row) * static_cast<std::size_t>(rect.width_px)],
                      rect.width_px * 4);
  }
  SDL_SetRenderTarget(p.renderer, nullptr);
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  const SDL_Rect target{rect.x_px, rect.y_px, rect.width_px, rect.height_px};
  SDL_RenderCopy(p.renderer, p.scaled, nullptr, &target);
  SDL_RenderPresent(p.renderer);
}

void present_to_surface(const std::uint32_t* picture, int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  SDL_Surface* surface = SDL_GetWindowSurface(p.window);
  if (surface == nullptr && sdl_out_of_memory()) out_of_memory(); // never a picture frozen at the old size
  if (surface == nullptr) return;
  const Band band = band_for(surface->w, surface->h, first_source, last_source, whole);
  const PixelRect& rect = band.rect;
  const bool any = band.last_row >= band.first_row;
  // The window's pixels are 32-bit XRGB on the desktops this runs on;
  // any other format goes through one conversion.
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00FF0000u &&
                      surface->format->Gmask == 0x0000FF00u && surface->format->Bmask == 0x000000FFu;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (band.whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (direct && any) {
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch_px = surface->pitch / 4;
    p.scaler.scale(picture, band.first_row, band.last_row, pixels + rect.y_px * pitch_px + rect.x_px, pitch_px);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!direct && any) {
    p.image.resize(static_cast<std::size_t>(rect.width_px) * static_cast<std::size_t>(rect.height_px));
    p.scaler.scale(picture, band.first_row, band.last_row, p.image.data(), rect.width_px);
    const int rows = band.last_row - band.first_row + 1;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        &p.image[static_cast<std::size_t>(band.first_row) * static_cast<std::size_t>(rect.width_px)], rect.width_px,
        rows, 32, rect.width_px * 4, SDL_PIXELFORMAT_ARGB8888);
    if (part == nullptr && sdl_out_of_memory()) out_of_memory();
    if (part != nullptr) {
      SDL_Rect to{rect.x_px, rect.y_px + band.first_row, rect.width_px, rows};
      SDL_BlitSurface(part, nullptr, surface, &to);
      SDL_FreeSurface(part);
    }
  }
  const SurfaceUpdate update = surface_update(rect, band.first_row, band.last_row, band.whole);
  if (update.whole_window) {
    SDL_UpdateWindowSurface(p.window);
  } else if (update.rect.height_px > 0) {
    const SDL_Rect changed{update.rect.x_px, update.rect.y_px, update.rect.width_px, update.rect.height_px};
    SDL_UpdateWindowSurfaceRects(p.window, &changed, 1);
  }
}

// The Wayland surface's buffers are the window's pixels, as X11's shared
// memory is; the compositor gets the changed rows as damage.
void present_to_wayland(const std::uint32_t* picture, int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  int width = 0, height = 0;
  wayland_size(width, height);
  const Band band = band_for(width, height, first_source, last_source, whole);
  const PixelRect& rect = band.rect;
  const WaylandFrame frame = begin_wayland_frame();
  if (frame.pixels == nullptr) {
    if (sdl_out_of_memory()) out_of_memory();
    return;
  }
  if (band.whole)
    std::fill(frame.pixels, frame.pixels + static_cast<std::size_t>(frame.pitch_px) * frame.height_px, 0u);
  if (band.last_row >= band.first_row)
    p.scaler.scale(picture, band.first_row, band.last_row, frame.pixels + rect.y_px * frame.pitch_px + rect.x_px,
                   frame.pitch_px);
  const SurfaceUpdate update = surface_update(rect, band.first_row, band.last_row, band.whole);
  end_wayland_frame(update.rect, update.whole_window);
}

// The picture's colours are in the canvas's byte order (red first), so the
// scaled rows go to the canvas as they are.
void present_to_canvas(const std::uint32_t* picture, int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  int width = 0, height = 0;
  canvas_size(width, height);
  const Band band = band_for(width, height, first_source, last_source, whole);
  const PixelRect& rect = band.rect;
  p.image.resize(static_cast<std::size_t>(rect.width_px) * static_cast<std::size_t>(rect.height_px));
  if (band.last_row >= band.first_row)
    p.scaler.scale(picture, band.first_row, band.last_row, p.image.data(), rect.width_px);
  draw_on_canvas(p.image.data(), rect, band.first_row, band.last_row, band.whole);
}

} // namespace

// The window's own surface first; create_window falls back to the
// renderer where the window system has none.
Backend choose_backend() { return page_canvas() ? Backend::BrowserCanvas : Backend::WindowSurface; }

bool open_presenter(SDL_Window* window, Backend backend) {
  Presenter& p = presenter();
  p.window = window;
  p.backend = backend;
  switch (backend) {
  case Backend::WindowSurface: p.name = "window surface"; return SDL_GetWindowSurface(window) != nullptr;
  case Backend::WaylandSurface: p.name = "Wayland shared memory"; return open_wayland_surface(window);
  case Backend::BrowserCanvas: p.name = "canvas 2D"; return true;
  case Backend::Renderer: return open_renderer();
  }
  return false;
}

bool colours_red_first() { return presenter().backend == Backend::BrowserCanvas; }

void output_size(int& width_px, int& height_px) {
  Presenter& p = presenter();
  width_px = height_px = 0;
  switch (p.backend) {
  case Backend::WindowSurface:
    if (SDL_Surface* surface = SDL_GetWindowSurface(p.window)) {
      width_px = surface->w;
      height_px = surface->h;
    }
    break;
  case Backend::WaylandSurface: wayland_size(width_px, height_px); break;
  case Backend::BrowserCanvas: canvas_size(width_px, height_px); break;
  case Backend::Renderer: SDL_GetRendererOutputSize(p.renderer, &width_px, &height_px); break;
  }
}

std::uint64_t presentation_pixels(int first_source, int last_source, bool whole) {
  Presenter& p = presenter();
  int width = 0, height = 0;
  output_size(width, height);
  const std::uint64_t all =
      static_cast<std::uint64_t>(std::max(0, width)) * static_cast<std::uint64_t>(std::max(0, height));
  // The renderer draws the whole window every time; the CPU scale the whole
  // window when its size changed or it must be drawn anew, else the band.
  if (p.backend == Backend::Renderer) return all;
  const PixelRect rect = image_rect(width, height);
  if (whole || rect.width_px != p.scaler.width_px() || rect.height_px != p.scaler.height_px()) return all;
  int first_row = 0, last_row = -1;
  p.scaler.output_rows(first_source, last_source, first_row, last_row);
  if (last_row < first_row) return 0;
  return static_cast<std::uint64_t>(last_row - first_row + 1) * static_cast<std::uint64_t>(rect.width_px);
}

void present_picture(const std::uint32_t* picture, int first_source, int last_source, bool whole) {
  switch (presenter().backend) {
  case Backend::WindowSurface: present_to_surface(picture, first_source, last_source, whole); break;
  case Backend::WaylandSurface: present_to_wayland(picture, first_source, last_source, whole); break;
  case Backend::BrowserCanvas: present_to_canvas(picture, first_source, last_source, whole); break;
  case Backend::Renderer: present_with_renderer(picture, first_source, last_source, whole); break;
  }
}

void renderer_reset() {
  Presenter& p = presenter();
  if (p.renderer == nullptr) return;
  // The textures went with the device: make them anew.
  p.prescaled = p.scaled = nullptr;
  p.scaled_w = p.scaled_h = 0;
  p.prescale = {0, 0};
  p.texture = make_texture();
}

bool last_picture_shown(bool& just_now) {
  just_now = false;
  return presenter().backend != Backend::WaylandSurface || wayland_picture_shown(just_now);
}

const char* presenter_name() { return presenter().name.c_str(); }

void close_presenter() {
  Presenter& p = presenter();
  if (p.backend == Backend::WaylandSurface) close_wayland_surface();
  if (p.scaled != nullptr) SDL_DestroyTexture(p.scaled);
  if (p.prescaled != nullptr) SDL_DestroyTexture(p.prescaled);
  if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
  if (p.renderer != nullptr) SDL_DestroyRenderer(p.renderer);
  p.prescaled = p.texture = p.scaled = nullptr;
  p.scaled_w = p.scaled_h = 0;
  p.renderer = nullptr;
  p.window = nullptr;
}

} // namespace platform::sdl

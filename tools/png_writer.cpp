// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "png_writer.h"

#include <png.h>

#include <cstdio>

#include "platform/picture/colour.h"

namespace art {

RgbaImage to_image(const Canvas& canvas, const Palette& palette, int scale) {
  RgbaImage image;
  image.width_px = canvas.width() * scale;
  image.height_px = canvas.height() * scale;
  image.rgba.reserve(static_cast<std::size_t>(image.width_px * image.height_px * 4));
  for (int y = 0; y < image.height_px; ++y)
    for (int x = 0; x < image.width_px; ++x) {
      const Rgb c = palette[static_cast<std::size_t>(canvas.at(x / scale, y / scale))];
      image.rgba.insert(image.rgba.end(), {platform::expand_component(c.r), platform::expand_component(c.g),
                                           platform::expand_component(c.b), 255});
    }
  return image;
}

bool write_png(const std::string& path, const RgbaImage& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "vortane-art: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "vortane-art: PNG encoding failed for %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width_px), static_cast<png_uint_32>(image.height_px), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height_px; ++y)
    png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y * image.width_px * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

} // namespace art

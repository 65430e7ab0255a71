// vortane-art OUTPUT_FOLDER
//
// Draws the game's two data files, VORTANE2.VGA (colour table and
// background picture) and VORTANE2.SHP (the eleven shapes), into the
// folder, and PNG views of the art into its art/ subfolder. The same
// program always draws the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "layout.h"
#include "palette.h"
#include "picture.h"
#include "png_writer.h"
#include "preview.h"
#include "shapes.h"

namespace {

using art::Canvas;

void append(std::vector<std::uint8_t>& file, const Canvas& shape) {
  file.insert(file.end(), shape.pixels().begin(), shape.pixels().end());
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "vortane-art: cannot write %s\n", path.string().c_str());
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortane-art OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const art::Palette palette = art::make_palette();
  const art::Shapes shapes = art::make_shapes();
  const Canvas picture = art::make_picture();

  std::vector<std::uint8_t> vga;
  for (const art::Rgb& entry : palette) vga.insert(vga.end(), {entry.r, entry.g, entry.b});
  append(vga, picture);

  std::vector<std::uint8_t> shp;
  append(shp, shapes.hand);
  append(shp, shapes.about);
  append(shp, shapes.players);
  append(shp, shapes.cup);
  for (const Canvas& die : shapes.dice) append(shp, die);
  for (const Canvas& digit : shapes.digits) append(shp, digit);

  if (vga.size() != art::kPaletteBytes + art::kPictureBytes || shp.size() != art::kShapeFileBytes) {
    std::fprintf(stderr, "vortane-art: wrong file sizes %zu and %zu\n", vga.size(), shp.size());
    return 1;
  }
  if (!write_file(folder / "VORTANE2.VGA", vga) || !write_file(folder / "VORTANE2.SHP", shp)) return 1;

  std::error_code error;
  std::filesystem::create_directories(folder / "art", error);
  if (error) {
    std::fprintf(stderr, "vortane-art: cannot make %s\n", (folder / "art").string().c_str());
    return 1;
  }
  return art::write_previews(folder / "art", palette, picture, shapes) ? 0 : 1;
}

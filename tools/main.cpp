// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vortane-art OUTPUT_FOLDER
//
// Draws the game's two data files, the picture file (colour table and
// background picture) and the shape file (the eleven shapes), into the
// folder, PNG views of the art into its art/ subfolder (with the Windows
// installer's side picture, installer.bmp), layout.sh, the
// game's click regions for the scripts that play it in a real window
// (bench/soak.sh), and timing.sh and timing.json, the game's pace
// (game/timing.h) for the window scripts, the benchmarks and the page's
// tests. The same program always draws the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "game/timing.h"
#include "layout.h"
#include "palette.h"
#include "picture.h"
#include "platform/data_files.h"
#include "platform/file.h"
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

// Bash arrays of the regions that a player clicks: x from, x to, y from,
// y to of each, as game/layout.h gives them.
std::string layout_for_scripts() {
  std::string text = "# The game's click regions (game/layout.h), written by vortane-art for the\n"
                     "# scripts that play it in a real window. Each: x_from x_to y_from y_to.\n";
  const auto numbers = [](const art::Region& r) {
    return std::to_string(r.x_from) + " " + std::to_string(r.x_to) + " " + std::to_string(r.y_from) + " " +
           std::to_string(r.y_to);
  };
  const auto put = [&](std::string_view name, const art::Region& r) {
    text += std::string(name) + "=(" + numbers(r) + ")\n";
  };
  put("cup_region", art::kCupRegion);
  put("dice_region",
      {art::die_region(1).x_from, art::die_region(5).x_to, art::die_region(1).y_from, art::die_region(1).y_to});
  put("sheet_region", {art::kSheetClickLeftX, art::kSheetClickRightX, art::kUpperTopY, art::kLowerBottomY});
  // About, New game, Help, Exit.
  text += "button_regions=(";
  for (const art::Button b : {art::kAboutButton, art::kNewGameButton, art::kHelpButton, art::kExitButton})
    text += std::string(b == art::kAboutButton ? "" : " ") + "\"" + numbers(art::button_region(b)) + "\"";
  text += ")\n";
  return text;
}

// The game's pace (game/timing.h), each fact by its name, as shell
// variables and as one JSON object of the same names.
struct TimingFact {
  const char* name;
  unsigned value;
  const char* meaning;
};
constexpr TimingFact kTimingFacts[] = {
    {"click_pass_ms", timing::kClickPassMs, "one pass of the click wait"},
    {"shake_frames", static_cast<unsigned>(timing::kShakeFrames), "frames of the cup's shake"},
    {"shake_frame_ms", timing::kShakeFrameMs, "each held for its rattle"},
    {"shake_tone_step_ms", timing::kShakeToneStepMs, "the rattle's tone steps"},
    {"slide_steps", static_cast<unsigned>(timing::kRollSlideSteps), "slide steps of a roll of five dice"},
    {"slide_step_ms", timing::kSlideStepMs, "each"},
    {"knock_ms", timing::kKnockMs, "a die's knock as it lands"},
    {"roll_nominal_ms", timing::kRollMs, "a roll of five dice: shake, slides and knocks"},
};

std::string timing_for_scripts() {
  std::string text = "# The game's pace (game/timing.h), written by vortane-art for the window\n"
                     "# scripts and the benchmarks.\n";
  for (const TimingFact& fact : kTimingFacts)
    text += std::string(fact.name) + "=" + std::to_string(fact.value) + " # " + fact.meaning + "\n";
  return text;
}

std::string timing_for_page() {
  std::string text = "{";
  for (const TimingFact& fact : kTimingFacts)
    text += std::string(&fact == kTimingFacts ? "" : ", ") + "\"" + fact.name + "\": " + std::to_string(fact.value);
  return text + "}\n";
}

} // namespace

int main(int argc, char** argv) {
  platform::keep_standard_descriptors();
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

  // Each shape at its place in the game's map of the shape file.
  std::vector<std::uint8_t> shp;
  bool in_place = true;
  const auto put = [&](const Canvas& shape, int offset) {
    in_place = in_place && shp.size() == static_cast<std::size_t>(offset);
    append(shp, shape);
  };
  put(shapes.hand, art::kHandOffset);
  put(shapes.about, art::kAboutOffset);
  put(shapes.players, art::kPlayersOffset);
  put(shapes.cup, art::kCupOffset);
  for (int value = 1; value <= 6; ++value)
    put(shapes.dice[static_cast<std::size_t>(value - 1)], art::die_offset(value));
  for (int digit = 0; digit < 10; ++digit)
    put(shapes.digits[static_cast<std::size_t>(digit)], art::kNumbersOffset + digit * art::kGlyphPx * art::kGlyphPx);
  if (!in_place) {
    std::fprintf(stderr, "vortane-art: a shape is not where the game looks for it\n");
    return 1;
  }

  if (vga.size() != art::kPaletteBytes + art::kPictureBytes || shp.size() != art::kShapeFileBytes) {
    std::fprintf(stderr, "vortane-art: wrong file sizes %zu and %zu\n", vga.size(), shp.size());
    return 1;
  }
  if (!write_file(folder / platform::kPictureFileName, vga) || !write_file(folder / platform::kShapeFileName, shp))
    return 1;

  const std::string scripts = layout_for_scripts();
  if (!write_file(folder / "layout.sh", {scripts.begin(), scripts.end()})) return 1;
  const std::string pace = timing_for_scripts();
  const std::string page_pace = timing_for_page();
  if (!write_file(folder / "timing.sh", {pace.begin(), pace.end()}) ||
      !write_file(folder / "timing.json", {page_pace.begin(), page_pace.end()}))
    return 1;

  std::error_code error;
  std::filesystem::create_directories(folder / "art", error);
  if (error) {
    std::fprintf(stderr, "vortane-art: cannot make %s\n", (folder / "art").string().c_str());
    return 1;
  }
  return art::write_previews(folder / "art", palette, picture, shapes) ? 0 : 1;
}

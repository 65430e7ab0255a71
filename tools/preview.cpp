// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "preview.h"

#include <array>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "game/helptext.h"
#include "installer_art.h"
#include "layout.h"
#include "lettering.h"
#include "png_writer.h"

namespace art {
namespace {

// A score as the game draws it: three opaque digit cells, leading zeros blank.
void draw_score(Canvas& screen, const Shapes& shapes, int player, int row, int value, int colour) {
  const int x = digits_left_x(player);
  const int y = kRowY[static_cast<std::size_t>(row)];
  const int digits[3] = {value / 100, value / 10 % 10, value % 10};
  for (int i = 0; i < 3; ++i) {
    const bool blank = (i == 0 && value < 100) || (i == 1 && value < 10);
    for (int gy = 0; gy < kGlyphPx; ++gy)
      for (int gx = 0; gx < kGlyphPx; ++gx)
        screen.set(x + 8 * i + gx, y + gy, !blank && shapes.digits[digits[i]].at(gx, gy) ? colour : kEraseColour);
  }
}

void draw_highlight(Canvas& screen, int player) {
  const int left = column_left_x(player);
  screen.frame(left, kUpperTopY, left + kColumnWidthPx, kUpperBottomY, kHighlightColour);
  screen.frame(left, kLowerTopY, left + kColumnWidthPx, kLowerBottomY, kHighlightColour);
}

void console_text(Canvas& screen, int column, int row, std::string_view text) {
  draw_console_text(screen, 8 * (column - 1), 8 * (row - 1), text, [](int) { return kConsoleColour; });
}

// The table in the middle of a game of three: a throw of dice, some
// scores, the preview of the current player's empty boxes, the cursor.
Canvas table_in_play(const Canvas& picture, const Shapes& shapes, bool with_preview) {
  Canvas screen = picture;
  constexpr int kThrow[5] = {3, 5, 3, 3, 6};
  for (int n = 1; n <= 5; ++n) screen.paste(shapes.dice[kThrow[n - 1] - 1], kDieSlotStepX * n, kDieSlotY, false);
  struct Score {
    int player, row, value;
  };
  constexpr Score kScores[] = {{1, 0, 3}, {1, 2, 9},  {1, 5, 24},  {1, 8, 22},  {1, 11, 30}, {1, 13, 50},
                               {2, 1, 6}, {2, 3, 12}, {2, 4, 15},  {2, 9, 0},   {2, 12, 40}, {2, 14, 23},
                               {3, 0, 2}, {3, 2, 12}, {3, 10, 25}, {3, 14, 19}, {3, 5, 18}};
  for (const Score& s : kScores) draw_score(screen, shapes, s.player, s.row, s.value, player_colour(s.player));
  draw_highlight(screen, 2);
  if (with_preview) {
    constexpr Score kPreview[] = {{2, 0, 0}, {2, 2, 9}, {2, 5, 6}, {2, 8, 20}, {2, 10, 0}, {2, 11, 0}, {2, 13, 0}};
    for (const Score& s : kPreview) draw_score(screen, shapes, s.player, s.row, s.value, kPreviewColour);
  }
  screen.paste(shapes.hand, 140, 150, true);
  return screen;
}

Canvas game_over(const Canvas& picture, const Shapes& shapes) {
  Canvas screen = picture;
  constexpr int kFinal[kSheetRows] = {3, 8, 12, 16, 20, 24, 35, 118, 22, 0, 25, 30, 40, 50, 23, 190, 308};
  for (int row = 0; row < kSheetRows; ++row) draw_score(screen, shapes, 1, row, kFinal[row], player_colour(1));
  draw_highlight(screen, 1);
  console_text(screen, 34, 23, "GAME");
  console_text(screen, 34, 24, "OVER");
  return screen;
}

// The general help page as the game shows it.
Canvas help_page() {
  Canvas screen(kScreenWidthPx, kScreenHeightPx, kEraseColour);
  for (int row = 1; row <= help::kHelpLines; ++row) console_text(screen, 1, row, help::HelpMsg[row - 1]);
  return screen;
}

Canvas shape_sheet(const Shapes& shapes) {
  Canvas sheet(2 * kPanelWidthPx + 24, kPanelHeightPx + 60, colour::kNavy + 5);
  sheet.paste(shapes.about, 8, 8, false);
  sheet.paste(shapes.players, kPanelWidthPx + 16, 8, false);
  const int y = kPanelHeightPx + 16;
  sheet.paste(shapes.hand, 8, y, false);
  sheet.paste(shapes.cup, 32, y, false);
  for (int k = 0; k < 6; ++k) sheet.paste(shapes.dice[k], 84 + 22 * k, y, false);
  for (int k = 0; k < 10; ++k) {
    Canvas cell = shapes.digits[k];
    cell.recolour(0, 0, 7, 7, colour::kCursorWhite, player_colour(1 + k % 4));
    sheet.paste(cell, 84 + 10 * k, y + 20, false);
  }
  return sheet;
}

bool write_views(const std::filesystem::path& folder, const std::string& name, const Canvas& canvas,
                 const Palette& palette) {
  return write_png((folder / (name + ".png")).string(), to_image(canvas, palette, 1)) &&
         write_png((folder / (name + "_x3.png")).string(), to_image(canvas, palette, 3));
}

// "NxN.png", the name of the icon of N pixels.
std::string icon_file_name(int size_px) {
  std::string name = std::to_string(size_px);
  name += 'x';
  name += std::to_string(size_px);
  name += ".png";
  return name;
}

// A Windows icon file of PNG images (as Windows Vista and later read them),
// from the icons/NxN.png files already written.
bool write_ico(const std::filesystem::path& folder, std::initializer_list<int> sizes_px) {
  std::vector<std::vector<char>> images;
  for (int size_px : sizes_px) {
    std::ifstream png(folder / icon_file_name(size_px), std::ios::binary);
    images.emplace_back(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
    if (!png && !png.eof()) return false;
  }
  std::vector<std::uint8_t> ico;
  const auto put16 = [&ico](unsigned v) { ico.insert(ico.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  const auto put32 = [&put16](std::size_t v) {
    put16(static_cast<unsigned>(v & 0xFFFF));
    put16(static_cast<unsigned>(v >> 16));
  };
  put16(0); // reserved
  put16(1); // an icon
  put16(static_cast<unsigned>(sizes_px.size()));
  std::size_t offset = 6 + 16 * sizes_px.size();
  std::size_t i = 0;
  for (int size_px : sizes_px) {
    const auto side = static_cast<std::uint8_t>(size_px == 256 ? 0 : size_px); // 0 stands for 256
    ico.insert(ico.end(), {side, side, 0, 0});                                 // no colour table
    put16(1);                                                                  // planes
    put16(32);                                                                 // bits a pixel
    put32(images[i].size());
    put32(offset);
    offset += images[i++].size();
  }
  for (const auto& image : images) ico.insert(ico.end(), image.begin(), image.end());
  std::ofstream out(folder / "vortane.ico", std::ios::binary);
  out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  return static_cast<bool>(out);
}

// The icon at kWindowIconPx, red, green, blue and alpha a pixel, as the
// items of a C array.
constexpr int kWindowIconPx = 64;
bool write_window_icon(const std::filesystem::path& path, const Palette& palette) {
  const Canvas icon_canvas = make_icon(kWindowIconPx);
  RgbaImage icon = to_image(icon_canvas, palette, 1);
  std::ofstream out(path);
  out << "// Drawn by vortane-art: the game's icon, " << kWindowIconPx << " x " << kWindowIconPx
      << ", red, green, blue and alpha a pixel.\n";
  for (int i = 0; i < icon.width_px * icon.height_px; ++i) {
    const bool clear = icon_canvas.pixels()[static_cast<std::size_t>(i)] == 0;
    for (int c = 0; c < 4; ++c) {
      const unsigned value = c == 3 && clear ? 0 : icon.rgba[static_cast<std::size_t>(4 * i + c)];
      out << value << (c == 3 ? ",\n" : ",");
    }
  }
  return static_cast<bool>(out);
}

} // namespace

bool write_previews(const std::filesystem::path& folder, const Palette& palette, const Canvas& picture,
                    const Shapes& shapes) {
  bool ok = write_views(folder, "picture", picture, palette);
  ok = write_views(folder, "table", table_in_play(picture, shapes, false), palette) && ok;
  ok = write_views(folder, "preview", table_in_play(picture, shapes, true), palette) && ok;

  Canvas about = picture;
  about.paste(shapes.about, kPanelX, kPanelY, true);
  ok = write_views(folder, "about", about, palette) && ok;
  console_text(about, 11, 13, "Right Button to Exit");
  ok = write_views(folder, "exit", about, palette) && ok;

  Canvas players = picture;
  players.paste(shapes.players, kPanelX, kPanelY, true);
  ok = write_views(folder, "players", players, palette) && ok;

  ok = write_views(folder, "game_over", game_over(picture, shapes), palette) && ok;

  // Help pages show console text in the help colour.
  Palette help_palette = palette;
  help_palette[kConsoleColour] = {kHelpColour[0], kHelpColour[1], kHelpColour[2]};
  ok = write_views(folder, "help", help_page(), help_palette) && ok;

  ok = write_views(folder, "shapes", shape_sheet(shapes), palette) && ok;

  // The side picture of the Windows installer's welcome and finish pages,
  // as NSIS takes it, and to look at.
  const Canvas installer = make_installer_picture();
  ok = write_bmp((folder / "installer.bmp").string(), to_image(installer, palette, kInstallerPictureScale)) && ok;
  ok = write_views(folder, "installer", installer, palette) && ok;

  // The icon at 64 x 64, and at the sizes of a desktop's icon theme in
  // icons/NxN.png, and all in icons/vortane.ico.
  const auto write_icon = [&palette](const std::filesystem::path& path, int size_px) {
    const Canvas icon_canvas = make_icon(size_px);
    RgbaImage icon = to_image(icon_canvas, palette, 1);
    for (int i = 0; i < icon.width_px * icon.height_px; ++i)
      if (icon_canvas.pixels()[static_cast<std::size_t>(i)] == 0) icon.rgba[static_cast<std::size_t>(4 * i + 3)] = 0;
    return write_png(path.string(), icon);
  };
  ok = write_icon(folder / "icon.png", 64) && ok;
  std::error_code error;
  std::filesystem::create_directories(folder / "icons", error);
  for (int size_px : {16, 22, 24, 32, 48, 64, 128, 256}) {
    ok = !error && write_icon(folder / "icons" / icon_file_name(size_px), size_px) && ok;
  }
  // The Windows build's executable carries the same icon.
  ok = ok && write_ico(folder / "icons", {16, 24, 32, 48, 64, 128, 256});
  // And the game's window, on the systems whose windows take their icon
  // from the program: its bytes, to be compiled into the game.
  ok = write_window_icon(folder / "window_icon.inc", palette) && ok;
  return ok;
}

} // namespace art

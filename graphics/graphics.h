// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphics module: the 320 x 200 screen of 256 colours, its colour
// table and status wait, rectangle transfers between shapes and the screen,
// the software mouse cursor and the digit font.
//
// Rectangles are a top-left corner, a width and a height in screen pixels
// (frame alone takes two corners). Callers keep what they draw on the
// screen; the primitives still never touch a byte outside the framebuffer.
#pragma once

#include <cstdint>

namespace graphics {

// Names are the design's: lower-case procedures take the shape or buffer
// first, then x, y, width and height; the whole-screen and cursor
// operations are capitalised. A shape is width x height palette indices,
// row by row, with no header; its size is given at every call.

// ---- Video mode, colour table, status wait ----------------------------------

extern std::uint8_t* const VgaScreen; // the framebuffer, fixed for the run
extern std::uint8_t oldmode;          // the mode found at start-up

// Remembers the mode in force in oldmode, then sets the 320 x 200 mode of
// 256 colours. The program's first call.
void startgraph();
// Sets oldmode back. The last call of a normal end.
void endgraph();
// Loads all 256 colour-table entries from a 768-byte table of 6-bit
// red, green, blue triples.
void newpalette(const std::uint8_t* pal);
// Sets one entry, 0-255, from a triple; getpalcolor reads one back.
void setpalcolor(std::int16_t number, const std::uint8_t* newcolor);
void getpalcolor(std::int16_t number, std::uint8_t* savecolor);
// Waits for the next blanking of the display to begin; called inside one
// returns only at the next.
void vblank();

// ---- Blits -----------------------------------------------------------------

// The 64 000-byte picture onto the whole screen.
void CopyPic(const std::uint8_t* srcscreen);
// showshapeT draws a shape transparent (a byte 0 shows the screen beneath
// it); showshapeR draws it opaque, every byte replacing the screen's.
void showshapeT(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void showshapeR(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
// Fills a rectangle with colour 0, the erase value.
void eraseshape(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
// A rectangle of the screen into a buffer, and back again exactly.
void saveshape(std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void restoreshape(const std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void writepixel(std::int16_t x, std::int16_t y, std::uint8_t color);
// The outline of the rectangle from corner (x1, y1) to corner (x2, y2),
// both included, one pixel wide.
void frame(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color);

// The whole screen into the screen buffer and back: the one save slot of
// the modal panels and pages. The screen buffer is the game's ScrnBufr
// (the picture file's picture after each load); the graphics module is
// told where it is.
extern std::uint8_t* ScrnBufr;
void SaveScrn();
void RestScrn(); // the slot is kept: it can be restored again

// ---- Software mouse cursor ---------------------------------------------------

// The hand is drawn by the program itself at the mouse record's position.
// ShowMouse saves the 16 x 16 pixels under it into HandBuffer and draws
// the hand over them, transparent; HideMouse puts them back. Every
// sequence that draws hides the hand first and shows it again at the end.
inline constexpr std::int16_t kHandPx = 16; // the hand is kHandPx x kHandPx
extern std::uint8_t* Hand;                  // the cursor shape, first of the shape block
extern std::uint8_t HandBuffer[kHandPx * kHandPx];
void ShowMouse();
void HideMouse();

// ---- Digit text ------------------------------------------------------------

// Digits and the space in opaque 8 x 8 cells: ink in `color`, the rest of
// the cell 0. showstring draws a NUL-ended string cell after cell.
extern std::uint8_t* Numbers; // ten 8 x 8 glyphs of the digits 0-9
void showchar(char character, std::int16_t x, std::int16_t y, std::uint8_t color);
void showstring(const unsigned char* string, std::int16_t x, std::int16_t y, std::uint8_t color);

} // namespace graphics

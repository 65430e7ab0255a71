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

// ---- Video mode, colour table, status wait ----------------------------------

extern std::uint8_t* const VgaScreen; // the framebuffer, fixed for the run
extern std::uint8_t oldmode;          // the mode found at start-up

void startgraph();
void endgraph();
void newpalette(const std::uint8_t* pal);                            // 768 bytes
void setpalcolor(std::int16_t number, const std::uint8_t* newcolor); // 3 bytes
void getpalcolor(std::int16_t number, std::uint8_t* savecolor);
void vblank();

// ---- Blits -----------------------------------------------------------------

void CopyPic(const std::uint8_t* srcscreen);
void showshapeT(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void showshapeR(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void eraseshape(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void saveshape(std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void restoreshape(const std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void writepixel(std::int16_t x, std::int16_t y, std::uint8_t color);
void frame(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color);

// The whole screen into the screen buffer and back. The screen buffer is
// the game's ScrnBufr; the graphics module is told where it is.
extern std::uint8_t* ScrnBufr;
void SaveScrn();
void RestScrn();

// ---- Software mouse cursor ---------------------------------------------------

extern std::uint8_t* Hand; // the 16 x 16 cursor shape, first of the shape block
extern std::uint8_t HandBuffer[256];
void ShowMouse();
void HideMouse();

// ---- Digit text ------------------------------------------------------------

extern std::uint8_t* Numbers; // ten 8 x 8 glyphs of the digits 0-9
void showchar(char character, std::int16_t x, std::int16_t y, std::uint8_t color);
void showstring(const unsigned char* string, std::int16_t x, std::int16_t y, std::uint8_t color);

} // namespace graphics

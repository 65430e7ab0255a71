// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine the game runs on: the services a DOS program with a VGA
// adapter, a mouse driver, the PC speaker and a keyboard would call on.
//
// Two implementations sit behind this one header: the SDL2 one of the real
// program (platform/sdl/) and the headless one of the tests
// (platform/headless/). Nothing outside platform/ knows which is linked.
#pragma once

#include <cstdint>

namespace platform {

// ---- Video -------------------------------------------------------------

inline constexpr std::uint8_t kTextMode = 0x03;     // 80 x 25 colour text
inline constexpr std::uint8_t kGraphicsMode = 0x13; // 320 x 200, 256 colours
inline constexpr int kScreenWidthPx = 320;
inline constexpr int kScreenHeightPx = 200;
inline constexpr int kScreenBytes = kScreenWidthPx * kScreenHeightPx;
inline constexpr int kPaletteBytes = 768;

// The mode number that was in force when the program started.
std::uint8_t video_mode();

// Sets a mode by number. The graphics mode clears the framebuffer, loads the
// mode's default colour table and puts the console cursor at cell (1, 1);
// any other number leaves the graphics screen.
void set_video_mode(std::uint8_t mode);

// The 64 000-byte framebuffer: 200 rows of 320 palette indices, top row
// first. Its address never changes; writes show on the display at once.
std::uint8_t* framebuffer();

// The 256-entry colour table, three 6-bit components (0-63) per entry.
void load_palette(const std::uint8_t* table); // all 256 entries, 768 bytes
void set_palette_entry(int index, const std::uint8_t* rgb);
void get_palette_entry(int index, std::uint8_t* rgb);

// The display status register: bit 0 is set while the display is blanked,
// once per scan line (about 31.5 kHz).
inline constexpr std::uint8_t kStatusBlanking = 0x01;
std::uint8_t display_status();

// ---- Mouse driver --------------------------------------------------------

inline constexpr std::uint16_t kMouseDriverPresent = 0xFFFF;
inline constexpr std::uint16_t kButtonLeft = 0x01;
inline constexpr std::uint16_t kButtonRight = 0x02;
inline constexpr std::uint16_t kButtonMiddle = 0x04;
inline constexpr int kMouseDriverWidth = 640; // two units per screen pixel

struct MouseDriverState {
  std::uint16_t buttons; // kButton* bits of the buttons that are down
  std::uint16_t x;       // 0-639
  std::uint16_t y;       // 0-199
};

// Whether the mouse interrupt vector points anywhere at all.
bool mouse_vector_installed();
// Resets the driver: kMouseDriverPresent when a driver answers.
std::uint16_t mouse_reset();
void mouse_show_pointer();
void mouse_hide_pointer();
MouseDriverState mouse_state();
void mouse_set_position(std::uint16_t x, std::uint16_t y);

// ---- Places that keys go straight to -------------------------------------

// Before it waits for a click the program tells the driver where the
// things lie that keys name; the driver knows nothing else of them. The
// keyboard's 1-5 take the hand to die 1-5 and R to the cup, F1 to the
// help button, A, N and Q to the About, New game and Exit buttons, each
// clicking there; Tab and Shift+Tab (and Page Down and Page Up) take it
// along the open boxes, in the order given, without a click; H clicks the
// title of the sheet row the hand is on. On the player-count panel N
// clicks the count die and Escape clicks outside it. A gamepad has some of
// the same. A key whose place is not in the table does nothing (Escape is
// the right button then).
enum class PlaceKind : std::uint8_t {
  kDie,
  kCup,
  kHelpButton,
  kOpenBox,
  kAboutButton,
  kNewGameButton,
  kExitButton,
  kBoxTitle,     // the title of a sheet row, which opens its help page
  kCountDie,     // the player-count panel's die
  kPanelOutside, // a point of the player-count panel outside its die
};
struct Place {
  PlaceKind kind;
  std::uint8_t number;                     // of a die, 1-5; 0 for the others
  std::int16_t x_from, x_to, y_from, y_to; // screen pixels, inclusive; the hand goes to the middle
  // Said when a key takes the hand here (null: nothing). The program keeps
  // the text unchanged until it next calls set_places.
  const char* words = nullptr;
};
inline constexpr int kMostPlaces = 48;

// Replaces the table (at most kMostPlaces places; the rest are dropped).
void set_places(const Place* places, int count);

// ---- Speech ----------------------------------------------------------------

// Says in words what the screen just showed, for a player who cannot see
// it. An interrupting line (where keys just took the hand) replaces what
// is still being said; the others queue after it. Never waits for the
// speech; while speech is off (the player's choice, V, or no screen reader
// running) nothing is heard, and the line is still the one L says again.
void say(const char* text, bool interrupt = false);

// The answers to the keys that ask while the program waits for a click:
// D the dice, S the current player's column, T every player's total so
// far, K the keys; and the words V says as it turns speech on or off. The
// program hands them over, as it hands over the places, whenever they may
// have changed; the platform keeps copies.
enum class Topic : std::uint8_t { kDice, kColumn, kTotals, kKeys, kSpeechOn, kSpeechOff };
inline constexpr int kTopics = 6;
void set_answer(Topic topic, const char* text);

// Whether K asked for the keys card since the last call, with no click
// since (the call clears it); the program shows the card at its click wait.
bool keys_card_asked();

// ---- Speaker -------------------------------------------------------------

inline constexpr std::uint16_t kLowestToneHz = 19;

// Starts a square wave; below kLowestToneHz nothing changes.
void speaker_on(std::uint16_t frequency_hz);
void speaker_off();

// ---- Time and chance -------------------------------------------------------

// Blocks until the given number of milliseconds has passed.
void delay_ms(unsigned duration_ms);
// The pause between two passes of a loop that polls the mouse and draws
// the hand where the mouse is, where another pass surely follows: a
// delay_ms that may last whole multiples of its length. While the mouse
// brings nothing new and no sound plays, the passes it stands in for
// would read and draw just what the last one did; it ends where the first
// pass to see the next change would begin.
void pause_between_polls_ms(unsigned duration_ms);
// The calendar clock, in seconds.
std::uint32_t clock_seconds();
void seed_random(unsigned seed);
// The next number of the generator; never negative.
int random_next();

// ---- Console text (40 x 25 cells of 8 x 8 pixels, counted from 1) -------

inline constexpr int kConsoleColumns = 40;
inline constexpr int kConsoleRows = 25;
inline constexpr std::uint8_t kConsoleColour = 7;

void console_goto(int column, int row);
void console_write(const char* text);

// ---- Keyboard and program end -------------------------------------------

// Waits for one key press, without echo; the key is discarded.
void wait_key();

// Ends the program with the given exit code.
[[noreturn]] void end_program(int exit_code);

// Writes one line to standard error.
void report_error(const char* line);

} // namespace platform

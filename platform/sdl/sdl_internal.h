// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the parts of the SDL platform share: the clock, the window and its
// presentation, the speaker, and the event pump. Only platform/sdl/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/input/pointer_drive.h"
#include "platform/picture/colour.h"
#include "platform/picture/viewport.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_video.h"
#include "platform/speech/voice.h"

namespace platform {
class MouseInput;
}

namespace platform::sdl {

// ---- Keyboard (sdl_keyboard.cpp) ------------------------------------------

// Whether keys can come: not under the drivers that draw off screen, unless
// a test that feeds key events itself says so.
bool keyboard_present();
void assume_keyboard(bool present);
// The window's title: the game's name.
extern const char* const kWindowTitle;

// What a key, or a gamepad's button or stick, did to the hand.
struct ControlChange {
  enum class Kind { Press, Release, ReleaseDevice };
  Kind kind = Kind::Press;
  ControlId control;
  ControlAction action;
};
inline constexpr std::uint32_t kKeyboardDevice = 0;
// A key going down or up that drives the hand (the arrows, the keypad,
// Space, Return, Escape).
std::optional<ControlChange> key_control(const SDL_Event& event);
// A key going down that asks (D, S, T, K or ?, L, V).
std::optional<Ask> key_question(const SDL_Event& event);

// ---- Speech (sdl_speech.cpp) ------------------------------------------------

// A key asked: the answer, the last line again, or speech on or off.
void speech_ask(Ask what);
// A click: a keys card asked for before it is not wanted.
void speech_clicked();
// K asked for the keys card and the program has not yet taken it: the
// click wait's next pass must run to show it.
bool keys_card_waiting();
// Whether lines wait for the system to tell whether a screen reader runs;
// the waits look at every pump (look_at_speech), and often while some do,
// so that they go out as soon as it has told.
bool speech_waiting();
void look_at_speech();
inline constexpr std::uint64_t kSpeechLookNs = 10 * kNsPerMs;
// For the tests: the lines go here instead of to the system's speech.
using SpeechDiversion = void (*)(const char* text, bool interrupt);
void divert_speech(SpeechDiversion to);

// ---- Gamepads (sdl_gamepad.cpp) ----------------------------------------

// SDL's game controllers, once: those plugged in now, and later as they come.
void open_gamepads();
// Whether the event is a game controller's; the change it makes to the hand.
bool is_gamepad_event(const SDL_Event& event);
// Whether one is open: SDL reads them only when the events are pumped.
bool gamepads_open();
std::optional<ControlChange> gamepad_control(const SDL_Event& event);

// ---- The hand without a mouse (sdl_hand.cpp) ------------------------------

// Keys, gamepads and a finger on a touch screen drive the mouse driver's
// pointer and buttons, through the same rules as the mouse's own.
// Takes an event that drives the hand; true when nothing else is to see it
// (a gamepad's, a finger's, and the mouse events SDL makes of touches).
bool drive_hand_event(const SDL_Event& event, MouseInput& input);
// Moves the pointer as far as held directions have carried it by now, and
// presses the right button for a finger held long enough: at every read.
void drive_hand(MouseInput& input, std::uint64_t now_ns);
// The buttons that keys, gamepads and a finger hold down.
std::uint16_t hand_buttons();
// When a finger held still becomes the right button, news for a wait that
// sleeps until news (0: none). Held directions need no wake: the hand is
// where it is at each read.
std::uint64_t hand_wake_ns();
// Whether held directions are moving the hand.
bool hand_moving();
// Only fingers on a screen are the hand's (a touchpad's belong to the
// mouse); a test that makes up its own fingers says they are.
void assume_direct_touch(bool direct);

// ---- Events and time (sdl_platform.cpp) -------------------------------

// The program's speaker started (sounding) or stopped a tone at at_ns.
void note_speaker(bool sounding, std::uint64_t at_ns);
// Whether a pass of a mouse poll loop begun now would repeat the last one.
bool passes_would_repeat(std::uint64_t now_ns);
// Once the window is up: no mouse capture where the window system has one
// of its own.
void no_capture_on_x11();

} // namespace platform::sdl

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard: whether a key press can reach the program at all, and the
// keys that drive the hand. The video drivers that draw off screen have no
// keyboard: under them a wait for a key would never end.
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_keyboard.h"

namespace platform::sdl {
namespace {

bool keyboard_assumed = false;

// The arrows and the keypad move the hand (the keypad's corners both ways);
// Space and Return are the left button, Escape the right (on the
// player-count panel, a click outside its die). 1-5, R, F1, A, N and Q
// take the hand straight to die 1-5, the cup, the Help, About, New game
// and Exit buttons and are the left button there; H is the left button on
// the title of the sheet row the hand is on; Tab and Page Down take it to
// the next open box, Shift+Tab and Page Up to the previous (key_places.h).
// Keys by their place on the keyboard, whatever its layout and the
// keypad's Num Lock; letters by their name.
struct KeyControl {
  SDL_Scancode key;
  ControlAction action;
  SDL_Keycode name = SDLK_UNKNOWN; // matched instead of the place, when set
};
constexpr KeyControl kKeyControls[] = {
    {SDL_SCANCODE_LEFT, {-1, 0, 0}},
    {SDL_SCANCODE_RIGHT, {1, 0, 0}},
    {SDL_SCANCODE_UP, {0, -1, 0}},
    {SDL_SCANCODE_DOWN, {0, 1, 0}},
    {SDL_SCANCODE_KP_4, {-1, 0, 0}},
    {SDL_SCANCODE_KP_6, {1, 0, 0}},
    {SDL_SCANCODE_KP_8, {0, -1, 0}},
    {SDL_SCANCODE_KP_2, {0, 1, 0}},
    {SDL_SCANCODE_KP_7, {-1, -1, 0}},
    {SDL_SCANCODE_KP_9, {1, -1, 0}},
    {SDL_SCANCODE_KP_1, {-1, 1, 0}},
    {SDL_SCANCODE_KP_3, {1, 1, 0}},
    {SDL_SCANCODE_SPACE, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_RETURN, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_KP_ENTER, {0, 0, kButtonLeft}},
    {SDL_SCANCODE_ESCAPE, {0, 0, kButtonRight, Goal::kClose}},
    {SDL_SCANCODE_1, {0, 0, kButtonLeft, Goal::kDie, 1}},
    {SDL_SCANCODE_2, {0, 0, kButtonLeft, Goal::kDie, 2}},
    {SDL_SCANCODE_3, {0, 0, kButtonLeft, Goal::kDie, 3}},
    {SDL_SCANCODE_4, {0, 0, kButtonLeft, Goal::kDie, 4}},
    {SDL_SCANCODE_5, {0, 0, kButtonLeft, Goal::kDie, 5}},
    {SDL_SCANCODE_UNKNOWN, {0, 0, kButtonLeft, Goal::kCup}, SDLK_r},
    {SDL_SCANCODE_F1, {0, 0, kButtonLeft, Goal::kHelpButton}},
    {SDL_SCANCODE_UNKNOWN, {0, 0, kButtonLeft, Goal::kAboutButton}, SDLK_a},
    {SDL_SCANCODE_UNKNOWN, {0, 0, kButtonLeft, Goal::kNewGameButton}, SDLK_n},
    {SDL_SCANCODE_UNKNOWN, {0, 0, kButtonLeft, Goal::kExitButton}, SDLK_q},
    {SDL_SCANCODE_UNKNOWN, {0, 0, kButtonLeft, Goal::kBoxHelp}, SDLK_h},
    {SDL_SCANCODE_TAB, {0, 0, 0, Goal::kNextBox}},
    {SDL_SCANCODE_PAGEDOWN, {0, 0, 0, Goal::kNextBox}},
    {SDL_SCANCODE_PAGEUP, {0, 0, 0, Goal::kPreviousBox}},
};

// The keys that ask, by their name: the answers the program handed over,
// the last line again, speech on or off. ? is K's too.
struct KeyQuestion {
  SDL_Keycode name;
  Ask what;
  bool shifted = false; // only with Shift
};
constexpr KeyQuestion kKeyQuestions[] = {
    {SDLK_d, Ask::kDice},        {SDLK_s, Ask::kColumn},         {SDLK_t, Ask::kTotals},   {SDLK_k, Ask::kKeys},
    {SDLK_QUESTION, Ask::kKeys}, {SDLK_SLASH, Ask::kKeys, true}, {SDLK_l, Ask::kLastLine}, {SDLK_v, Ask::kSpeechOnOff},
};

bool matches(const KeyControl& k, const SDL_Keysym& key) {
  return k.name != SDLK_UNKNOWN ? key.sym == k.name : key.scancode == k.key;
}

} // namespace

bool keyboard_present() {
  if (keyboard_assumed) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void assume_keyboard(bool present) { keyboard_assumed = present; }

std::optional<ControlChange> key_control(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return std::nullopt;
  if (event.key.repeat != 0) return std::nullopt; // held is held: the motion goes by time
  for (const KeyControl& k : kKeyControls) {
    if (!matches(k, event.key.keysym)) continue;
    const ControlId control{kKeyboardDevice, static_cast<std::uint32_t>(event.key.keysym.scancode)};
    ControlAction action = k.action;
    if (k.key == SDL_SCANCODE_TAB && (event.key.keysym.mod & KMOD_SHIFT) != 0) action.goal = Goal::kPreviousBox;
    if (event.type == SDL_KEYDOWN) return ControlChange{ControlChange::Kind::Press, control, action};
    return ControlChange{ControlChange::Kind::Release, control, {}};
  }
  return std::nullopt;
}

std::optional<Ask> key_question(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return std::nullopt;
  const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
  for (const KeyQuestion& q : kKeyQuestions)
    if (event.key.keysym.sym == q.name && (!q.shifted || shift)) return q.what;
  return std::nullopt;
}

} // namespace platform::sdl

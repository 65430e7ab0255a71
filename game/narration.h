// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game says: in words, what the screen has just shown, for a
// player who cannot see it (platform::say), once each time it changes; and
// what the keys that ask answer (platform::set_answer). Every line is made
// here from the tables of words in narration.cpp, out of the game state;
// the handlers call these where they change the screen, or where they
// ignore an action, which changes nothing a player could see.
#pragma once

#include <cstdint>

#include "game/helptext.h"

namespace game {

// ---- The events of a game ------------------------------------------------

// A new game: the number of players and who begins.
void SayNewGame();
// The About panel, and which key lists the keys.
void SayAbout();
// After a roll: the five faces in slot order and the rolls left.
void SayRoll();
// Die 1-5 has gone back into the cup: the boxes wait for the roll.
void SayDieInCup(std::int16_t dienum);
// The box ScoreLine just recorded for Player, and the totals it completed.
void SayScore();
// Whose turn it is now.
void SayTurn();
// GAME OVER: every grand total and the winner.
void SayGameOver();

// ---- Panels and pages ----------------------------------------------------

// The player-count panel: the count, and how to change it and close.
void SayCountPanel();
// The count as it has just changed.
void SayCount();
// The exit panel: what leaves, and that anything else goes back.
void SayExitPanel();
// A panel or page has closed and the game goes on.
void SayBack();
// The keys card has closed.
void SayCardClosed();
// A text page read as its text: its lines joined into sentences, the
// example's dice (five faces, 0 for none; null for no dice) named.
void SayPage(const char (*lines)[help::kLineBytes], int line_count, const std::uint8_t* dice);
// The score preview: every empty box of the current player with its points.
void SayPreview();

// ---- Actions that change nothing -----------------------------------------

enum class Ignored : std::uint8_t {
  kNoRollLeft, // the cup or a die after the third roll
  kAllDiceOut, // the cup with no die in it
  kDieInCup,   // a die's slot while the die is in the cup (the number: the die)
  kNotRolled,  // a box before the turn's first roll
  kDiceInCup,  // a box while a die is in the cup
  kBoxFilled,  // a box that is filled already (the number: its sheet row)
};
void SayIgnored(Ignored why, int number = 0);

// ---- For the keys --------------------------------------------------------

// Said when a key takes the hand to the current player's open box on
// sheet row `row`: the box, that it is open, and what it would score with
// the dice on the table. The text stays until the next call for that row.
const char* BoxWords(int row);

// Hands over what D, S, T and K answer and the words of V (set_answer),
// as the game stands now.
void TellAnswers();

// The keys, as the keys card shows them and K says them.
struct KeyWords {
  const char* keys;   // on the card
  const char* spoken; // as K says them
  const char* what;
};
inline constexpr KeyWords kKeyList[] = {
    {"R", "R", "roll the dice"},
    {"1-5", "1 to 5", "die back into the cup"},
    {"Tab PgDn", "Tab or Page Down", "next open box"},
    {"Shift+Tab PgUp", "Shift Tab or Page Up", "previous open box"},
    {"Return Space", "Return or Space", "click"},
    {"Esc", "Escape", "right button"},
    {"Arrows", "The arrows", "move the hand"},
    {"F1", "F1", "Help"},
    {"A N Q", "A, N, Q", "About, New game, Exit"},
    {"H", "H", "help page of the row"},
    {"D S T", "D, S, T", "dice, column, totals"},
    {"L", "L", "the last line again"},
    {"K ?", "K", "these keys"},
    {"V", "V", "speech on or off"},
    {"F11 Alt+Enter", "F11 or Alt Enter", "full screen"},
};
inline constexpr const char* kKeysCardTitle = "THE KEYS";
inline constexpr const char* kKeysCardClosing = "A click or Return closes the card";

} // namespace game

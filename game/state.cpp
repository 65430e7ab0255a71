// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/state.h"
#include "game/layout.h"

#include <algorithm>
#include <cstring>

namespace game {

std::int16_t P1Scores[kMaxPlayers][kSheetRows];

std::int16_t dd1val[kDice];
std::uint8_t CupBits[6];
const std::uint8_t* dd1shape;
const std::uint8_t* dd2shape;
const std::uint8_t* dd3shape;
const std::uint8_t* dd4shape;
const std::uint8_t* dd5shape;
std::int16_t anyval;
const std::uint8_t* anyshape;

std::int16_t Player;
std::int16_t NumPlayers;
std::int16_t OldPlayer;
std::int16_t Rolls;
std::int16_t Scored;

std::int16_t GameOver;
std::int16_t Exit;
std::int16_t AllDone;
std::int16_t HelpOn;

std::int16_t ScoreLine;
std::int16_t ScoreY;
std::int16_t ddTval;
char ddTstr[4];
std::int16_t Match;

char palette[768];
std::uint8_t* About;
std::uint8_t* Players;
std::uint8_t* Cup;
std::uint8_t* Die1;
std::uint8_t* Die2;
std::uint8_t* Die3;
std::uint8_t* Die4;
std::uint8_t* Die5;
std::uint8_t* Die6;
std::uint8_t palhelp[3] = {layout::kHelpColour[0], layout::kHelpColour[1], layout::kHelpColour[2]};
std::uint8_t palsave[3];

const std::uint8_t* DieFace(int value) {
  const std::uint8_t* const faces[] = {Die1, Die2, Die3, Die4, Die5, Die6};
  return faces[value - 1];
}

void InitData() {
  std::fill(CupBits + 1, CupBits + 6, std::uint8_t{1});
  std::fill(dd1val, dd1val + kDice, std::int16_t{0});
  std::fill(&P1Scores[0][0], &P1Scores[0][0] + kMaxPlayers * kSheetRows, kEmpty);
  Player = 1;
  GameOver = 0;
  Rolls = 3;
  Scored = 0;
  HelpOn = 0;
  AllDone = 0;
}

void ResetModule() {
  std::fill(&P1Scores[0][0], &P1Scores[0][0] + kMaxPlayers * kSheetRows, std::int16_t{0});
  std::fill(dd1val, dd1val + kDice, std::int16_t{0});
  std::fill(CupBits, CupBits + 6, std::uint8_t{0});
  dd1shape = dd2shape = dd3shape = dd4shape = dd5shape = anyshape = nullptr;
  anyval = Player = NumPlayers = OldPlayer = Rolls = Scored = 0;
  GameOver = Exit = AllDone = HelpOn = 0;
  ScoreLine = ScoreY = ddTval = Match = 0;
  std::memset(ddTstr, 0, sizeof ddTstr);
  std::memset(palette, 0, sizeof palette);
  std::memset(palsave, 0, sizeof palsave);
}

} // namespace game

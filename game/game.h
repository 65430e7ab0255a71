// The procedures of the game module, by the part of the game they serve.
#pragma once

#include <cstdint>

namespace game {

// The program: start-up, one game after another, shut-down. Returns 0.
int main();

// Click dispatch.
void Select();
void InBox();

// Turn change and the highlight outline of the current player.
void DoneTurn();
void DrawFrame();
void RestFrame();

// Panels and messages.
void DoAbout();
void NewGame();
void Gbye();
void GameOverMsg();

// Dice and cup.
void ShakeCup();
void InCup(std::int16_t dienum);
void OutCup(std::int16_t dienum);
void RandomDie();

// Scoring: the thirteen box evaluators and their shared routines.
void Aces();
void Twos();
void Threes();
void Fours();
void Fives();
void Sixes();
void Kind3();
void Kind4();
void FullHouse();
void SmStrait();
void LgStrait();
void Vortane();
void Chance();
void Uppers(std::int16_t dievalue);
std::int16_t Kind(std::int16_t amount, std::int16_t exclude);
void KindResult(std::int16_t result);
void TotalDie();
std::int16_t VortaneCheck();
std::int16_t Sequence();
std::int16_t Scan4Die(std::int16_t dievalue);

// Score entry, totals and the numbers of the sheet.
void InScore();
void AcesTtl();
void AcesTtl2();
std::int16_t DoScore();
void BinDec(std::int16_t value, char* string);
void ScoreTop();
void ScoreBtm();
void ScoreAll();

// Help: the general page, the score preview, the box pages.
void Help();
void InDirections();

// Sound effects.
void ShakeSound();
void DieSound();
void ScoreSound();
void StartSound();

// Asset files.
void allocate();
void indexes();
void showerror(const char* msg);
void readpic();
void readshapes();

} // namespace game

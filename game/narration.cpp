// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's words: the tables they come from and the procedures that put
// a line together out of them and the game state. Lines are made in fixed
// buffers, as everything in the game is; nothing is allocated.
#include "game/narration.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/layout.h"
#include "game/scoring.h"
#include "game/state.h"
#include "platform/platform.h"

namespace game {
namespace {

// ---- The words ------------------------------------------------------------

constexpr std::string_view kAboutWords =
    "Vortane: five dice for one to four players. A click or Return plays; K lists the keys.";
constexpr std::string_view kExitWords = "Exit: the right button or Escape leaves; anything else goes back.";
constexpr std::string_view kBackWords = "Back to the game.";
constexpr std::string_view kCardClosedWords = "The keys card is closed.";
constexpr std::string_view kCountPanelWords = ". N or a click on the die counts; Escape or a click outside closes.";
constexpr std::string_view kInCupWords = " back in the cup; the boxes wait for the roll.";
constexpr std::string_view kGameOverWords = "GAME OVER.";
constexpr std::string_view kNextGameWords = " A click or Return starts the next game.";
constexpr std::string_view kSpeechOnWords = "Speech on.";
constexpr std::string_view kSpeechOffWords = "Speech off.";

// Why an action did nothing, by Ignored; a die's or a box's name goes
// before the last two.
constexpr std::array<std::string_view, 6> kIgnoredWords = {
    "No rolls left: choose a box.",
    "All five dice are out: send some back to roll them again, or choose a box.",
    " is in the cup.",
    "Roll first.",
    "A die is in the cup: roll it out first.",
    " is filled already: ",
};

constexpr std::size_t kLongestLine = 1024; // the longest help page, read whole, and room to spare
constexpr int kBonusThreshold = 63;

// ---- Putting a line together ----------------------------------------------

class Words {
public:
  Words& operator<<(std::string_view text) {
    const std::size_t room = kLongestLine - 1 - length_;
    const std::size_t count = std::min(text.size(), room);
    std::copy_n(text.data(), count, text_.data() + length_);
    length_ += count;
    text_[length_] = '\0';
    return *this;
  }
  Words& operator<<(int number) {
    char digits[12];
    std::size_t count = 0;
    const bool negative = number < 0;
    unsigned rest = negative ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    if (negative) *this << "-";
    while (count > 0) *this << std::string_view(&digits[--count], 1);
    return *this;
  }
  // A number and its noun, one or many: "1 roll", "2 rolls".
  Words& counted(int number, std::string_view one, std::string_view many) {
    return *this << number << " " << (number == 1 ? one : many);
  }
  const char* c_str() const { return text_.data(); }
  bool empty() const { return length_ == 0; }

private:
  std::array<char, kLongestLine> text_{};
  std::size_t length_ = 0;
};

void Say(const Words& line) { platform::say(line.c_str()); }

// A row's name as said: the sheet's title with only its first letter a
// capital ("3 of a kind", "Full house", "Vortane").
struct Name {
  std::array<char, 24> text{};
};
Name RowName(int row) {
  const std::string_view title = layout::kRowTitles[static_cast<std::size_t>(row)];
  Name name;
  const std::size_t count = std::min(title.size(), name.text.size() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const char c = title[i];
    name.text[i] = i > 0 && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}
Words& operator<<(Words& words, const Name& name) { return words << std::string_view(name.text.data()); }

// "Player 2" to begin a sentence, "player 2" within one.
Words& PlayerName(Words& words, int player, bool begins = true) {
  return words << (begins ? "Player " : "player ") << player;
}

bool AnyDieInCup() {
  return std::any_of(CupBits + 1, CupBits + 1 + kDice, [](std::uint8_t bit) { return bit != 0; });
}
bool AllDiceInCup() {
  return std::all_of(CupBits + 1, CupBits + 1 + kDice, [](std::uint8_t bit) { return bit != 0; });
}
// The dice on the table are this turn's: every one rolled and out.
bool DiceToScore() { return Rolls < 3 && !AnyDieInCup(); }

Words& RollsLeft(Words& words) {
  if (Rolls == 0) return words << "No rolls left.";
  return words.counted(Rolls, "roll", "rolls") << " left.";
}

const std::int16_t* Column(int player) { return P1Scores[player - 1]; }

// Everything a player has scored so far: the filled boxes and the bonus.
int TotalSoFar(int player) {
  int total = 0;
  for (const int row : layout::kScoringRows)
    if (Column(player)[row] != kEmpty) total += Column(player)[row];
  if (Column(player)[kBonusRow] != kEmpty) total += Column(player)[kBonusRow];
  return total;
}

int UpperSubtotal(int player) {
  int sum = 0;
  for (int row = 0; row < kBonusRow; ++row)
    if (Column(player)[row] != kEmpty) sum += Column(player)[row];
  return sum;
}

Words& UpperTotals(Words& words, int player) {
  const std::int16_t bonus = Column(player)[kBonusRow];
  words << (bonus > 0 ? "Bonus " : "No bonus");
  if (bonus > 0) words << bonus;
  return words << ", upper total " << Column(player)[kUpperTotalRow] << ".";
}

// ---- The answers ----------------------------------------------------------

void DiceAnswer(Words& words) {
  if (AllDiceInCup()) {
    words << "The dice are in the cup. ";
    RollsLeft(words);
    return;
  }
  words << "Dice: ";
  for (int n = 1; n <= kDice; ++n) {
    if (n > 1) words << ", ";
    if (CupBits[n] != 0)
      words << "in the cup";
    else
      words << dd1val[n - 1];
  }
  words << ". ";
  RollsLeft(words);
}

void ColumnAnswer(Words& words) {
  PlayerName(words, Player) << ".";
  const std::int16_t* column = Column(Player);
  int filled = 0;
  for (const int row : layout::kScoringRows) {
    if (column[row] == kEmpty) continue;
    words << (filled++ == 0 ? " " : ", ") << RowName(row) << " " << column[row];
  }
  words << (filled == 0 ? " Nothing scored yet." : ".");
  int open = 0;
  for (const int row : layout::kScoringRows)
    if (column[row] == kEmpty) words << (open++ == 0 ? " Open: " : ", ") << RowName(row);
  if (open > 0) words << ".";
  words << " ";
  if (column[kUpperTotalRow] != kEmpty) {
    UpperTotals(words, Player);
  } else {
    const int subtotal = UpperSubtotal(Player);
    words << "Upper subtotal " << subtotal;
    if (subtotal >= kBonusThreshold)
      words << ": enough for the bonus.";
    else
      words << ": the bonus needs " << kBonusThreshold - subtotal << " more.";
  }
  if (column[kLowerTotalRow] != kEmpty) words << " Lower total " << column[kLowerTotalRow] << ".";
  if (column[kGrandTotalRow] != kEmpty) words << " Grand total " << column[kGrandTotalRow] << ".";
}

void TotalsAnswer(Words& words) {
  if (NumPlayers == 1) {
    words << "Total so far: " << TotalSoFar(1) << ".";
    return;
  }
  words << "Totals so far: ";
  for (int player = 1; player <= NumPlayers; ++player)
    PlayerName(words << (player > 1 ? ", " : ""), player, false) << " " << TotalSoFar(player);
  words << ".";
}

void KeysAnswer(Words& words) {
  words << "The keys.";
  for (const KeyWords& key : kKeyList) words << " " << key.spoken << ": " << key.what << ".";
}

// ---- Help pages -------------------------------------------------------------

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool IsRule(std::string_view line) { return line.find_first_not_of('-') == std::string_view::npos; }

// A line of text with its runs of spaces made one.
void AddText(Words& words, std::string_view text) {
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      space = true;
      continue;
    }
    if (space) words << " ";
    space = false;
    words << std::string_view(&c, 1);
  }
}

// "Example: = 3" with the dice drawn between: the dice named, and the score.
void AddExample(Words& words, std::string_view line, const std::uint8_t* dice) {
  words << "Example:";
  int named = 0;
  for (int position = 0; dice != nullptr && position < kDice; ++position)
    if (dice[position] >= 1 && dice[position] <= 6) words << (named++ == 0 ? " " : ", ") << dice[position];
  const std::size_t equals = line.find('=');
  if (equals != std::string_view::npos) words << " scores " << Trimmed(line.substr(equals + 1));
  words << ".";
}

} // namespace

// ---- The events of a game ------------------------------------------------

void SayNewGame() {
  Words line;
  line << "New game, ";
  line.counted(NumPlayers, "player", "players") << ". ";
  PlayerName(line, Player) << " begins.";
  Say(line);
}

void SayAbout() { platform::say(kAboutWords.data()); }

void SayRoll() {
  Words line;
  line << "Roll: ";
  for (int n = 0; n < kDice; ++n) line << (n > 0 ? ", " : "") << dd1val[n];
  line << ". ";
  RollsLeft(line);
  Say(line);
}

void SayDieInCup(std::int16_t dienum) {
  Words line;
  line << "Die " << dienum << kInCupWords;
  Say(line);
}

void SayScore() {
  Words line;
  const std::int16_t* column = Column(Player);
  PlayerName(line, Player) << " scores " << column[ScoreLine] << " in " << RowName(ScoreLine) << ".";
  // A section's total is in just now when the box completed that section.
  if (ScoreLine < kBonusRow && column[kUpperTotalRow] != kEmpty) UpperTotals(line << " ", Player);
  if (ScoreLine > kUpperTotalRow && column[kLowerTotalRow] != kEmpty)
    line << " Lower total " << column[kLowerTotalRow] << ".";
  if (column[kGrandTotalRow] != kEmpty) line << " Grand total " << column[kGrandTotalRow] << ".";
  Say(line);
}

void SayTurn() {
  Words line;
  PlayerName(line, Player) << "'s turn.";
  Say(line);
}

void SayGameOver() {
  Words line;
  line << kGameOverWords;
  int best = -1, winners = 0, players = 0;
  for (int player = 1; player <= kMaxPlayers; ++player) {
    const int total = Column(player)[kGrandTotalRow];
    if (total == kEmpty) continue;
    const bool first = players++ == 0;
    PlayerName(line << (first ? " " : ", "), player, first) << ": " << total;
    if (total > best) winners = 0;
    if (total >= best) best = total, ++winners;
  }
  line << ".";
  if (players > 1) {
    int named = 0;
    for (int player = 1; player <= kMaxPlayers; ++player) {
      if (Column(player)[kGrandTotalRow] != best) continue;
      line << (named == 0 ? (winners > 1 ? " Players " : " Player ") : named + 1 == winners ? " and " : ", ") << player;
      ++named;
    }
    line << (winners > 1 ? " tie." : " wins.");
  }
  line << kNextGameWords;
  Say(line);
}

// ---- Panels and pages ----------------------------------------------------

void SayCountPanel() {
  Words line;
  line << "Number of players: " << NumPlayers << kCountPanelWords;
  Say(line);
}

void SayCount() {
  Words line;
  line.counted(NumPlayers, "player", "players") << ".";
  Say(line);
}

void SayExitPanel() { platform::say(kExitWords.data()); }

void SayBack() { platform::say(kBackWords.data()); }

void SayCardClosed() { platform::say(kCardClosedWords.data()); }

void SayPage(const char (*lines)[help::kLineBytes], int line_count, const std::uint8_t* dice) {
  Words page;
  for (int i = 0; i < line_count; ++i) {
    const std::string_view line = Trimmed(lines[i]);
    if (line.empty() || IsRule(line)) continue;
    if (!page.empty()) page << " ";
    if (line.substr(0, 8) == "Example:")
      AddExample(page, line, dice);
    else
      AddText(page, line);
    if (i == 0) page << "."; // the title
  }
  Say(page);
}

void SayPreview() {
  Words line;
  line << "Preview:";
  int said = 0;
  for (const int row : layout::kScoringRows)
    if (Column(Player)[row] == kEmpty)
      line << (said++ == 0 ? " " : ", ") << RowName(row) << " " << BoxValue(row, dd1val);
  line << ".";
  Say(line);
}

// ---- Actions that change nothing -----------------------------------------

void SayIgnored(Ignored why, int number) {
  Words line;
  const std::string_view words = kIgnoredWords[static_cast<std::size_t>(why)];
  switch (why) {
  case Ignored::kDieInCup: line << "Die " << number << words; break;
  case Ignored::kBoxFilled: line << RowName(number) << words << Column(Player)[number] << "."; break;
  default: line << words; break;
  }
  Say(line);
}

// ---- For the keys --------------------------------------------------------

const char* BoxWords(int row) {
  static std::array<std::array<char, 64>, kSheetRows> said{};
  Words line;
  line << RowName(row) << ", open";
  if (DiceToScore()) (line << ", ").counted(BoxValue(row, dd1val), "point", "points");
  line << ".";
  auto& text = said[static_cast<std::size_t>(row)];
  std::string_view whole = line.c_str();
  whole = whole.substr(0, text.size() - 1);
  std::copy(whole.begin(), whole.end(), text.begin());
  text[whole.size()] = '\0';
  return text.data();
}

void TellAnswers() {
  using platform::Topic;
  const auto tell = [](Topic topic, void (*answer)(Words&)) {
    Words words;
    answer(words);
    platform::set_answer(topic, words.c_str());
  };
  tell(Topic::kDice, DiceAnswer);
  tell(Topic::kColumn, ColumnAnswer);
  tell(Topic::kTotals, TotalsAnswer);
  tell(Topic::kKeys, KeysAnswer);
  platform::set_answer(Topic::kSpeechOn, kSpeechOnWords.data());
  platform::set_answer(Topic::kSpeechOff, kSpeechOffWords.data());
}

} // namespace game

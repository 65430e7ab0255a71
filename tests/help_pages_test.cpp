// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help texts as data: every page's layout, its line count, its example
// dice, and an example score that the box's own rule gives for those dice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/helptext.h"
#include "game/scoring.h"
#include "game/state.h"

namespace {

struct PageSpec {
  int index;
  const char* title;
  int lines;
  std::vector<std::pair<int, int>> paragraphs; // first and last line of each
  std::vector<int> dice;                       // none on the total pages
  void (*evaluate)();
  int equals_column;
};

void PrintTo(const PageSpec& page, std::ostream* os) { *os << page.title; }

const std::vector<PageSpec>& Pages() {
  static const std::vector<PageSpec> pages = {
      {0, "ACES", 11, {{4, 6}}, {1, 4, 1, 1, 6}, game::Aces, 34},
      {1, "TWOS", 11, {{4, 6}}, {1, 2, 4, 2, 5}, game::Twos, 35},
      {2, "THREES", 11, {{4, 6}}, {3, 3, 4, 6, 3}, game::Threes, 35},
      {3, "FOURS", 11, {{4, 6}}, {3, 4, 4, 4, 4}, game::Fours, 34},
      {4, "FIVES", 11, {{4, 6}}, {3, 5, 4, 5, 1}, game::Fives, 34},
      {5, "SIXES", 11, {{4, 6}}, {6, 5, 4, 5, 6}, game::Sixes, 34},
      {6, "BONUS", 12, {{4, 8}, {10, 12}}, {}, nullptr, 0},
      {7, "UPPER TOTAL", 7, {{4, 7}}, {}, nullptr, 0},
      {8, "3 OF A KIND", 11, {{4, 9}}, {3, 5, 3, 3, 6}, game::Kind3, 34},
      {9, "3 OF A KIND", 11, {{4, 9}}, {3, 5, 3, 3, 6}, game::Kind3, 34},
      {10, "4 OF A KIND", 11, {{4, 9}}, {5, 5, 6, 5, 5}, game::Kind4, 34},
      {11, "FULL HOUSE", 11, {{4, 7}}, {2, 5, 2, 2, 5}, game::FullHouse, 34},
      {12, "SMALL STRAIGHT", 11, {{4, 7}}, {2, 5, 4, 4, 3}, game::SmStrait, 34},
      {13, "LARGE STRAIGHT", 11, {{4, 7}}, {2, 5, 4, 6, 3}, game::LgStrait, 34},
      {14, "VORTANE", 22, {{4, 7}, {13, 22}}, {4, 4, 4, 4, 4}, game::Vortane, 34},
      {15, "CHANCE", 11, {{4, 8}}, {6, 2, 3, 4, 3}, game::Chance, 34},
      {16, "LOWER TOTAL", 7, {{4, 7}}, {}, nullptr, 0},
      {17, "GRAND TOTAL", 9, {{4, 9}}, {}, nullptr, 0},
  };
  return pages;
}

constexpr int kExampleLine = 11;

std::string Line(int index, int line) { return help::DirList[index][line - 1]; }

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

std::string TrimRight(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The columns the console moves across for a line, tabs to the next
// multiple of eight.
int Width(const std::string& s) {
  int column = 0;
  for (char c : s) column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  return column;
}

// A paragraph broken between words as full as the 40 columns allow, the
// first line indented by three spaces unless told otherwise.
std::vector<std::string> Wrap(const std::vector<std::string>& lines, const std::string& indent = "   ") {
  std::vector<std::string> words;
  for (const auto& line : lines) {
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
  }
  std::vector<std::string> wrapped;
  std::string current = indent + words.front();
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (current.size() + 1 + words[i].size() <= 40) {
      current += " " + words[i];
    } else {
      wrapped.push_back(current);
      current = words[i];
    }
  }
  wrapped.push_back(current);
  return wrapped;
}

class BoxPage : public testing::TestWithParam<PageSpec> {};

TEST_P(BoxPage, HasItsLineCountAndEveryLineIsFortyColumns) {
  const PageSpec& page = GetParam();
  EXPECT_EQ(help::DirxList[page.index][0], page.lines);
  for (int i = 1; i <= page.lines; ++i) {
    const std::string line = Line(page.index, i);
    if (line.find('\t') == std::string::npos) {
      EXPECT_EQ(line.size(), 40u) << page.title << " line " << i;
    } else {
      // The TWOS page's blank lines of tabs and spaces, which draw nothing.
      EXPECT_STREQ(page.title, "TWOS") << "line " << i;
      EXPECT_TRUE(IsBlank(line)) << page.title << " line " << i;
      EXPECT_EQ(Width(line), 40) << page.title << " line " << i;
    }
  }
}

TEST_P(BoxPage, TitleCentredOverItsRowOfDashesThenABlankLine) {
  const PageSpec& page = GetParam();
  const std::string title = page.title;
  const std::size_t column = (40 - title.size()) / 2 + 1;
  EXPECT_EQ(TrimRight(Line(page.index, 1)), std::string(column - 1, ' ') + title);
  EXPECT_EQ(TrimRight(Line(page.index, 2)), std::string(column - 2, ' ') + std::string(title.size() + 2, '-'));
  EXPECT_TRUE(IsBlank(Line(page.index, 3)));
}

TEST_P(BoxPage, ParagraphsAreIndentedAndBrokenBetweenWords) {
  const PageSpec& page = GetParam();
  std::vector<bool> in_paragraph(static_cast<std::size_t>(page.lines) + 1, false);
  for (auto [first, last] : page.paragraphs) {
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i) {
      lines.push_back(TrimRight(Line(page.index, i)));
      in_paragraph[static_cast<std::size_t>(i)] = true;
    }
    EXPECT_EQ(lines, Wrap(lines)) << page.title << " lines " << first << "-" << last;
  }
  // Everything else below the title is blank, but for the example line.
  for (int i = 4; i <= page.lines; ++i) {
    if (in_paragraph[static_cast<std::size_t>(i)] || (!page.dice.empty() && i == kExampleLine)) continue;
    EXPECT_TRUE(IsBlank(Line(page.index, i))) << page.title << " line " << i;
  }
}

TEST_P(BoxPage, ExampleScoreIsWhatTheBoxsRuleGivesForItsDice) {
  const PageSpec& page = GetParam();
  const std::uint8_t* record = help::DirxList[page.index];
  const std::vector<int> dice(record + 1, record + 6);
  if (page.dice.empty()) {
    EXPECT_EQ(dice, std::vector<int>(5, 0)) << page.title << " shows no dice";
    return;
  }
  EXPECT_EQ(dice, page.dice) << page.title;
  ASSERT_GE(page.lines, kExampleLine);

  game::ResetModule();
  game::Player = 1;
  std::fill(&game::P1Scores[0][0], &game::P1Scores[0][0] + 4 * 17, std::int16_t{0}); // filled: nothing drawn
  for (int i = 0; i < 5; ++i) game::dd1val[i] = static_cast<std::int16_t>(dice[static_cast<std::size_t>(i)]);
  page.evaluate();

  const std::string line = Line(page.index, kExampleLine);
  const std::string score = std::to_string(game::ddTval);
  std::string expected = "Example:";
  expected += std::string(static_cast<std::size_t>(page.equals_column - 9), ' ') + "=";
  expected += std::string(38 - expected.size() - score.size(), ' ') + score + "  ";
  EXPECT_EQ(line, expected) << page.title;
  // The dice are drawn across text rows 10 to 12, columns 13 to 31.
  for (int row = 10; row <= std::min(12, page.lines); ++row)
    EXPECT_TRUE(IsBlank(Line(page.index, row).substr(12, 19))) << page.title << " row " << row;
}

INSTANTIATE_TEST_SUITE_P(AllPages, BoxPage, testing::ValuesIn(Pages()),
                         [](const testing::TestParamInfo<PageSpec>& info) {
                           return "Index" + std::to_string(info.param.index);
                         });

TEST(BoxPages, TheFreeLineBetweenTheSectionsOpensThreeOfAKind) {
  EXPECT_EQ(help::DirList[8], help::DirList[9]);
  EXPECT_EQ(help::DirxList[8], help::DirxList[9]);
}

TEST(BoxPages, TheVortaneNoteTellsOfTheRulesThisGameLeavesOut) {
  std::string note;
  for (int i = 13; i <= 22; ++i) note += Line(14, i);
  EXPECT_NE(note.find("joker"), std::string::npos);
  EXPECT_NE(note.find("100"), std::string::npos);
}

// The general page is laid out as the box pages are: its title centred
// over a row of dashes, a blank line, then two paragraphs of single-spaced
// words with a blank line between them, the first indented by three spaces
// and the second at the margin. (The words are the page's own; a copy of
// them here would only restate the table.)
TEST(HelpMsg, IsTitledAndLaidOutInTwoParagraphs) {
  std::vector<std::string> lines;
  for (int i = 0; i < help::kHelpLines; ++i) {
    lines.push_back(help::HelpMsg[i]);
    EXPECT_EQ(lines.back().size(), 40u) << "line " << i + 1;
    EXPECT_EQ(Width(lines.back()), 40) << "line " << i + 1 << " has no tab";
  }
  EXPECT_LE(help::kHelpLines, 25) << "the page fits the console";
  EXPECT_EQ(TrimRight(lines[0]), std::string(14, ' ') + "VORTANE HELP");
  EXPECT_EQ(TrimRight(lines[1]), std::string(13, ' ') + std::string(14, '-'));
  EXPECT_TRUE(IsBlank(lines[2]));
  constexpr int kBlankBetween = 13; // line 14
  for (int i = 3; i < help::kHelpLines; ++i) {
    const std::string text = TrimRight(lines[static_cast<std::size_t>(i)]);
    if (i == kBlankBetween) {
      EXPECT_TRUE(text.empty()) << "one blank line between the paragraphs";
      continue;
    }
    const std::size_t indent = i == 3 ? 3 : 0;
    ASSERT_GT(text.size(), indent) << "line " << i + 1 << " is part of a paragraph";
    EXPECT_EQ(text.find_first_not_of(' '), indent) << "line " << i + 1;
    EXPECT_EQ(text.find("  ", indent), std::string::npos) << "line " << i + 1 << ": " << text;
  }
  EXPECT_EQ(lines.back().substr(0, 10), "be scored.") << "the page ends with its last sentence";
}

} // namespace

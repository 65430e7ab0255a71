// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help module's data: the general help page, the seventeen box
// pages with their companion records, and the two tables that a click on
// a box title indexes. Every line is 40 characters, padded with spaces, so
// that each one covers the whole row it is written on; the only shorter
// lines are the TWOS page's rows of tabs and spaces, which the console
// moves across without drawing.
#include "game/helptext.h"

namespace help {

// One page line per source line, as the page shows it.
// clang-format off
constexpr char HelpMsg[kHelpLines][kLineBytes] = {
    "              VORTANE HELP              ",
    "             --------------             ",
    "                                        ",
    "   Remember that each player receives 3 ",
    "rolls per turn to try and achieve a     ",
    "roll to score with. The player may score",
    "at any time during the 3 rolls, and does",
    "not have to take all 3. To roll the dice",
    "simply click on the dice cup. To re-roll",
    "certain dice, click on each die you wish",
    "to re-roll, then click on the cup again.",
    "A player's turn ends when he or she     ",
    "clicks on a box to score in.            ",
    "                                        ",
    "Clicking on a box description on the    ",
    "left yields a help screen about that    ",
    "item. Click on Help when the dice are   ",
    "all out to see how the current dice may ",
    "be scored.                              ",
};

namespace {

constexpr char AcesDir[11][kLineBytes] = {
    "                  ACES                  ",
    "                 ------                 ",
    "                                        ",
    "   Add together all the dice that show  ",
    "the value 1. Only the 1s count, so this ",
    "box scores at most 5 points.            ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =   3  ",
};
constexpr std::uint8_t AcesDirx[kRecordBytes] = {11, 1, 4, 1, 1, 6};

constexpr char TwosDir[11][kLineBytes] = {
    "                  TWOS                  ",
    "                 ------                 ",
    "\t\t\t\t        ",
    "   Add together all the dice that show  ",
    "the value 2. Only the 2s count, so this ",
    "box scores at most 10 points.           ",
    "\t\t\t\t        ",
    "\t\t\t\t        ",
    "\t\t\t\t        ",
    "\t\t\t\t        ",
    "Example:                          =  4  ",
};
constexpr std::uint8_t TwosDirx[kRecordBytes] = {11, 1, 2, 4, 2, 5};

constexpr char ThreesDir[11][kLineBytes] = {
    "                 THREES                 ",
    "                --------                ",
    "                                        ",
    "   Add together all the dice that show  ",
    "the value 3. Only the 3s count, so this ",
    "box scores at most 15 points.           ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                          =  9  ",
};
constexpr std::uint8_t ThreesDirx[kRecordBytes] = {11, 3, 3, 4, 6, 3};

constexpr char FoursDir[11][kLineBytes] = {
    "                 FOURS                  ",
    "                -------                 ",
    "                                        ",
    "   Add together all the dice that show  ",
    "the value 4. Only the 4s count, so this ",
    "box scores at most 20 points.           ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  16  ",
};
constexpr std::uint8_t FoursDirx[kRecordBytes] = {11, 3, 4, 4, 4, 4};

constexpr char FivesDir[11][kLineBytes] = {
    "                 FIVES                  ",
    "                -------                 ",
    "                                        ",
    "   Add together all the dice that show  ",
    "the value 5. Only the 5s count, so this ",
    "box scores at most 25 points.           ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  10  ",
};
constexpr std::uint8_t FivesDirx[kRecordBytes] = {11, 3, 5, 4, 5, 1};

constexpr char SixesDir[11][kLineBytes] = {
    "                 SIXES                  ",
    "                -------                 ",
    "                                        ",
    "   Add together all the dice that show  ",
    "the value 6. Only the 6s count, so this ",
    "box scores at most 30 points.           ",
    "                                        ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  12  ",
};
constexpr std::uint8_t SixesDirx[kRecordBytes] = {11, 6, 5, 4, 5, 6};

constexpr char BonusDir[12][kLineBytes] = {
    "                 BONUS                  ",
    "                -------                 ",
    "                                        ",
    "   This box is scored automatically as  ",
    "soon as all six upper boxes, ACES to    ",
    "SIXES, are filled. When their total is  ",
    "63 or more the bonus is 35 points;      ",
    "otherwise it is 0.                      ",
    "                                        ",
    "   Three of a kind in every upper box,  ",
    "three 1s in ACES up to three 6s in      ",
    "SIXES, makes a total of exactly 63.     ",
};
constexpr std::uint8_t BonusDirx[kRecordBytes] = {12, 0, 0, 0, 0, 0};

constexpr char UpperTotalDir[7][kLineBytes] = {
    "              UPPER TOTAL               ",
    "             -------------              ",
    "                                        ",
    "   This box is scored automatically as  ",
    "soon as all six upper boxes are filled. ",
    "It is the total of ACES to SIXES and    ",
    "includes the bonus, if there is one.    ",
};
constexpr std::uint8_t UpperTotalDirx[kRecordBytes] = {7, 0, 0, 0, 0, 0};

constexpr char Kind3Dir[11][kLineBytes] = {
    "              3 OF A KIND               ",
    "             -------------              ",
    "                                        ",
    "   This box can be scored only when at  ",
    "least 3 of the dice show the same value.",
    "The score is then the total of all five ",
    "dice, not only of the three that match. ",
    "Four or five of a kind also count. A box",
    "chosen without its condition scores 0.  ",
    "                                        ",
    "Example:                         =  20  ",
};
constexpr std::uint8_t Kind3Dirx[kRecordBytes] = {11, 3, 5, 3, 3, 6};

constexpr char Kind4Dir[11][kLineBytes] = {
    "              4 OF A KIND               ",
    "             -------------              ",
    "                                        ",
    "   This box can be scored only when at  ",
    "least 4 of the dice show the same value.",
    "The score is then the total of all five ",
    "dice, not only of the four that match.  ",
    "Five of a kind counts as well. A box    ",
    "chosen without its condition scores 0.  ",
    "                                        ",
    "Example:                         =  26  ",
};
constexpr std::uint8_t Kind4Dirx[kRecordBytes] = {11, 5, 5, 6, 5, 5};

constexpr char FullHouseDir[11][kLineBytes] = {
    "               FULL HOUSE               ",
    "              ------------              ",
    "                                        ",
    "   Three of a kind together with a pair ",
    "of another value scores 25 points; five ",
    "of a kind counts too. Any other throw   ",
    "scores 0 in this box.                   ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  25  ",
};
constexpr std::uint8_t FullHouseDirx[kRecordBytes] = {11, 2, 5, 2, 2, 5};

constexpr char SmStraitDir[11][kLineBytes] = {
    "             SMALL STRAIGHT             ",
    "            ----------------            ",
    "                                        ",
    "   Any sequence of 4 numbers, such as   ",
    "1-2-3-4, 2-3-4-5 or 3-4-5-6, scores 30  ",
    "points, whatever the fifth die shows.   ",
    "Any other throw scores 0.               ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  30  ",
};
constexpr std::uint8_t SmStraitDirx[kRecordBytes] = {11, 2, 5, 4, 4, 3};

constexpr char LgStraitDir[11][kLineBytes] = {
    "             LARGE STRAIGHT             ",
    "            ----------------            ",
    "                                        ",
    "   Any sequence of 5 numbers, 1-2-3-4-5 ",
    "or 2-3-4-5-6, scores 40 points, in      ",
    "whatever order the dice lie. Any other  ",
    "throw scores 0 in this box.             ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  40  ",
};
constexpr std::uint8_t LgStraitDirx[kRecordBytes] = {11, 2, 5, 4, 6, 3};

constexpr char VortaneDir[22][kLineBytes] = {
    "                VORTANE                 ",
    "               ---------                ",
    "                                        ",
    "   Five of a kind, all five dice showing",
    "the same value, scores 50 points: the   ",
    "best throw of the game. Any other throw ",
    "scores 0 in this box.                   ",
    "                                        ",
    "                                        ",
    "                                        ",
    "Example:                         =  50  ",
    "                                        ",
    "   Note: the standard rules of the game ",
    "count every further five of a kind,     ",
    "after the first one scored here, as a   ",
    "joker that may be scored in any lower   ",
    "box, and they give a bonus of 100 points",
    "for each of them. This game uses neither",
    "rule: a second five of a kind scores    ",
    "only in the box you choose, by that     ",
    "box's own rule, and no bonus of 100     ",
    "points is given for it.                 ",
};
constexpr std::uint8_t VortaneDirx[kRecordBytes] = {22, 4, 4, 4, 4, 4};

constexpr char ChanceDir[11][kLineBytes] = {
    "                 CHANCE                 ",
    "                --------                ",
    "                                        ",
    "   This box lets you score when no other",
    "box can be scored successfully, or when ",
    "the dice would score too little         ",
    "elsewhere. Any throw is accepted: the   ",
    "score is the total of all 5 dice.       ",
    "                                        ",
    "                                        ",
    "Example:                         =  18  ",
};
constexpr std::uint8_t ChanceDirx[kRecordBytes] = {11, 6, 2, 3, 4, 3};

constexpr char LowerTotalDir[7][kLineBytes] = {
    "              LOWER TOTAL               ",
    "             -------------              ",
    "                                        ",
    "   This box is scored automatically as  ",
    "soon as all seven lower boxes are       ",
    "filled. It is their total; the upper    ",
    "boxes need not be filled first.         ",
};
constexpr std::uint8_t LowerTotalDirx[kRecordBytes] = {7, 0, 0, 0, 0, 0};

constexpr char GrandTotalDir[9][kLineBytes] = {
    "              GRAND TOTAL               ",
    "             -------------              ",
    "                                        ",
    "   This box is scored automatically as  ",
    "soon as all upper and lower boxes are   ",
    "filled. It is the upper total plus the  ",
    "lower total, the player's final score.  ",
    "Once every player has one, the game is  ",
    "over: the highest score wins.           ",
};
constexpr std::uint8_t GrandTotalDirx[kRecordBytes] = {9, 0, 0, 0, 0, 0};

} // namespace
// clang-format on

// Index 8 is the free line between the two sections, which opens the
// first page of the lower section.
constexpr const char (*const DirList[kPageIndexes])[kLineBytes] = {
    AcesDir,  TwosDir,  ThreesDir,    FoursDir,    FivesDir,    SixesDir,   BonusDir,  UpperTotalDir, Kind3Dir,
    Kind3Dir, Kind4Dir, FullHouseDir, SmStraitDir, LgStraitDir, VortaneDir, ChanceDir, LowerTotalDir, GrandTotalDir,
};
constexpr const std::uint8_t* const DirxList[kPageIndexes] = {
    AcesDirx,     TwosDirx,       ThreesDirx,  FoursDirx,  FivesDirx,      SixesDirx,
    BonusDirx,    UpperTotalDirx, Kind3Dirx,   Kind3Dirx,  Kind4Dirx,      FullHouseDirx,
    SmStraitDirx, LgStraitDirx,   VortaneDirx, ChanceDirx, LowerTotalDirx, GrandTotalDirx,
};

} // namespace help

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the platform keeps of speech: lines heard only while speech is on,
// the last line kept either way, the answers to the keys that ask, V's
// words as it turns speech on and off, and the keys card asked for until
// a click.
#include <gtest/gtest.h>

#include "platform/speech/voice.h"

namespace {

using platform::Ask;
using platform::Line;
using platform::Topic;
using platform::Voice;

Voice WithAnswers(bool on) {
  Voice voice(on);
  voice.set_answer(Topic::kDice, "Dice: 1, 2, 3, 4, 5. 2 rolls left.");
  voice.set_answer(Topic::kKeys, "Keys: R rolls.");
  voice.set_answer(Topic::kSpeechOn, "Speech on.");
  voice.set_answer(Topic::kSpeechOff, "Speech off.");
  return voice;
}

TEST(Voice, LinesAreHeardOnlyWhileOnAndTheLastIsKeptEither) {
  Voice voice = WithAnswers(false);
  EXPECT_FALSE(voice.say("Rolled 6, 6, 6, 6, 6.", false));
  EXPECT_FALSE(voice.ask(Ask::kLastLine)) << "off: L says nothing";
  EXPECT_EQ(voice.ask(Ask::kSpeechOnOff), (Line{"Speech on.", true}));
  EXPECT_TRUE(voice.chosen());
  EXPECT_EQ(voice.ask(Ask::kLastLine), (Line{"Rolled 6, 6, 6, 6, 6.", true}))
      << "the line said while off is the last one";
  EXPECT_EQ(voice.say("Player 2's turn.", false), (Line{"Player 2's turn.", false}));
  EXPECT_EQ(voice.ask(Ask::kSpeechOnOff), (Line{"Speech off.", true})) << "the words of turning off are heard";
  EXPECT_FALSE(voice.say("Anything.", true));
  EXPECT_FALSE(voice.say("", false));
}

TEST(Voice, TheKeysThatAskGiveTheAnswersHandedOverAndEmptyOnesNothing) {
  Voice voice = WithAnswers(true);
  EXPECT_EQ(voice.ask(Ask::kDice), (Line{"Dice: 1, 2, 3, 4, 5. 2 rolls left.", true}));
  EXPECT_EQ(voice.ask(Ask::kLastLine), (Line{"Dice: 1, 2, 3, 4, 5. 2 rolls left.", true}));
  EXPECT_FALSE(voice.ask(Ask::kTotals)) << "no answer handed over";
  voice.set_answer(Topic::kDice, "No dice on the table.");
  EXPECT_EQ(voice.ask(Ask::kDice), (Line{"No dice on the table.", true})) << "a new answer replaces the old";
}

TEST(Voice, TheKeysCardIsAskedForUntilAClickOrALook) {
  Voice voice = WithAnswers(true);
  EXPECT_FALSE(voice.take_keys_card());
  EXPECT_EQ(voice.ask(Ask::kKeys), (Line{"Keys: R rolls.", true}));
  EXPECT_TRUE(voice.take_keys_card());
  EXPECT_FALSE(voice.take_keys_card()) << "the look clears it";
  voice.ask(Ask::kKeys);
  voice.clicked();
  EXPECT_FALSE(voice.take_keys_card()) << "a click after K: the card is not wanted";
}

} // namespace

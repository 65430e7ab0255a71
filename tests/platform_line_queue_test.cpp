// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The queue between the program's thread and the system's speech: lines
// in order, an interrupting line dropping those still waiting, the newest
// kept when the speech does not take them, nothing kept once it is gone,
// and a take that waits for the line to come.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/speech/line_queue.h"

namespace {

using platform::Line;
using platform::LineQueue;

struct Pushed {
  const char* text;
  bool interrupt;
};
struct QueueCase {
  const char* what;
  std::vector<Pushed> pushed;
  std::vector<Line> taken; // what the speech then takes, in order
};

// Room for three lines.
const QueueCase kQueueCases[] = {
    {"lines come out in order", {{"a", false}, {"b", false}}, {{"a", false}, {"b", false}}},
    {"an interrupting line drops those waiting",
     {{"a", false}, {"b", false}, {"c", true}, {"d", false}},
     {{"c", true}, {"d", false}}},
    {"with no room the oldest goes",
     {{"a", false}, {"b", false}, {"c", false}, {"d", false}},
     {{"b", false}, {"c", false}, {"d", false}}},
    {"a dropped interrupting line passes its stop on",
     {{"a", true}, {"b", false}, {"c", false}, {"d", false}},
     {{"b", true}, {"c", false}, {"d", false}}},
};

class LineQueueTable : public testing::TestWithParam<QueueCase> {};

TEST_P(LineQueueTable, GivesTheSpeechTheLinesItShouldSay) {
  const QueueCase& c = GetParam();
  LineQueue queue(3);
  for (const Pushed& line : c.pushed) queue.push(line.text, line.interrupt);
  std::vector<Line> taken;
  for (std::size_t i = 0; i < c.taken.size(); ++i) taken.push_back(*queue.take());
  EXPECT_EQ(taken, c.taken);
  queue.push("end", false);
  EXPECT_EQ(queue.take(), (Line{"end", false})) << "nothing else was left waiting";
}

INSTANTIATE_TEST_SUITE_P(Lines, LineQueueTable, testing::ValuesIn(kQueueCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(LineQueue, ATakeWaitsForTheNextLineFromAnotherThread) {
  LineQueue queue(3);
  std::promise<void> waiting;
  auto taken = std::async(std::launch::async, [&] {
    waiting.set_value();
    return queue.take();
  });
  waiting.get_future().wait();
  EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "nothing to take yet";
  queue.push("Rolled 3, 3, 5, 2, 6.", false);
  EXPECT_EQ(taken.get(), (Line{"Rolled 3, 3, 5, 2, 6.", false}));
}

TEST(LineQueue, OnceClosedItKeepsNothingAndAWaitingTakeEnds) {
  LineQueue queue(3);
  auto taken = std::async(std::launch::async, [&] { return queue.take(); });
  queue.push("a", false);
  EXPECT_EQ(taken.get(), (Line{"a", false}));
  taken = std::async(std::launch::async, [&] { return queue.take(); });
  queue.close();
  EXPECT_EQ(taken.get(), std::nullopt);
  queue.push("b", true);
  EXPECT_EQ(queue.take(), std::nullopt);
}

} // namespace

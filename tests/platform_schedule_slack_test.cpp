// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How far behind its deadlines the program still counts as on schedule,
// from how late the system woke it lately: the least slack on a quiet
// machine, twice the worst recent lateness on a loaded one while a sound
// goes on, the most slack at the top, and the lateness forgotten as time
// passes; without a sound, the least slack.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/sound/schedule_slack.h"
#include "tests/case_names.h"

namespace {

using platform::ScheduleSlack;

constexpr std::uint64_t kMs = 1'000'000;

struct Wake {
  std::uint64_t deadline_ms;
  double late_ms; // how long after the deadline the wait ended (< 0: before)
};

constexpr double kToneOn = -1; // a tone sounds from 0 ms on
constexpr double kNoTone = -2; // the speaker never sounded

struct SlackCase {
  const char* name;
  std::vector<Wake> wakes;
  std::uint64_t asked_at_ms;
  double slack_ms;
  double tone_stopped_ms = kToneOn; // when the tone that started at 0 ms stopped
};

const SlackCase kCases[] = {
    {"no wait yet", {}, 0, 10},
    {"prompt wakes keep the least slack", {{10, 0.05}, {20, 1}, {30, 4}}, 31, 10},
    {"a wake before its deadline is not late", {{10, -3}}, 10, 10},
    {"a wake 40 ms late doubles to 80 ms", {{10, 1}, {20, 40}}, 60, 80},
    {"the worst wake counts, not the last", {{10, 40}, {1000, 0}}, 1000, 2 * (40 - 950 / 1024.0)},
    {"after 20.48 s half of 40 ms is forgotten", {{1000, 40}}, 1000 + 40 + 20480, 40},
    {"after 40.96 s all of it", {{1000, 40}}, 1000 + 40 + 40960, 10},
    {"a later worse wake takes over", {{10, 20}, {100, 60}}, 160, 120},
    {"at most 150 ms", {{10, 500}}, 510, 150},
    {"no sound: the least slack however late the wakes", {{10, 40}}, 60, 10, kNoTone},
    {"100 ms after the last tone still wide", {{10, 40}}, 150, 2 * (40 - 100 / 1024.0), 50},
    {"later the least again", {{10, 40}}, 151, 10, 50},
};

void PrintTo(const SlackCase& c, std::ostream* os) { *os << c.name; }

class ScheduleSlackTable : public testing::TestWithParam<SlackCase> {};

TEST_P(ScheduleSlackTable, Slack) {
  const SlackCase& c = GetParam();
  ScheduleSlack slack;
  if (c.tone_stopped_ms != kNoTone) slack.note_speaker(true, 0);
  if (c.tone_stopped_ms >= 0) slack.note_speaker(false, static_cast<std::uint64_t>(c.tone_stopped_ms * kMs));
  for (const Wake& w : c.wakes) {
    const std::uint64_t deadline = w.deadline_ms * kMs;
    slack.note_wake(deadline, static_cast<std::uint64_t>(static_cast<double>(deadline) + w.late_ms * kMs));
  }
  EXPECT_NEAR(static_cast<double>(slack.slack_ns(c.asked_at_ms * kMs)) / kMs, c.slack_ms, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Wakes, ScheduleSlackTable, testing::ValuesIn(kCases), testing_support::PrintedName());

} // namespace

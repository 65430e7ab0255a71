// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/schedule_slack.h"

#include <algorithm>

namespace platform {

std::uint64_t ScheduleSlack::worst_late_ns(std::uint64_t now_ns) const {
  const std::uint64_t faded = now_ns > noted_ns_ ? (now_ns - noted_ns_) / kLatenessFadeDivisor : 0;
  return worst_ns_ > faded ? worst_ns_ - faded : 0;
}

void ScheduleSlack::note_wake(std::uint64_t deadline_ns, std::uint64_t woke_ns) {
  const std::uint64_t late = woke_ns > deadline_ns ? woke_ns - deadline_ns : 0;
  worst_ns_ = std::max(worst_late_ns(woke_ns), late);
  noted_ns_ = std::max(noted_ns_, woke_ns);
}

std::uint64_t ScheduleSlack::slack_ns(std::uint64_t now_ns) const {
  return std::clamp(kSlackPerLateness * worst_late_ns(now_ns), kLeastScheduleSlackNs, kMostScheduleSlackNs);
}

} // namespace platform

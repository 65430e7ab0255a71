// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/schedule_slack.h"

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

void ScheduleSlack::note_speaker(bool sounding, std::uint64_t at_ns) {
  if (sounding_ && !sounding) sound_end_ns_ = at_ns;
  sounded_ = sounded_ || sounding;
  sounding_ = sounding;
}

std::uint64_t ScheduleSlack::slack_ns(std::uint64_t now_ns) const {
  const bool sound = sounding_ || (sounded_ && now_ns <= sound_end_ns_ + kSoundSlackHoldNs);
  if (!sound) return kLeastScheduleSlackNs;
  return std::clamp(kSlackPerLateness * worst_late_ns(now_ns), kLeastScheduleSlackNs, kMostScheduleSlackNs);
}

} // namespace platform

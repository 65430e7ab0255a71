// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How late the system has lately woken the program from its waits, and
// what follows from that: how far past a wait's deadline the program still
// counts as on schedule (its waits chain from deadline to deadline and the
// next wait makes up the delay), and so how much sound the speaker must
// have queued ahead, so that a program woken that late finds the device
// still playing. On a quiet machine the slack is its least, 10 ms; a
// loaded machine that wakes the program 40 ms late widens it to 80 ms,
// and it narrows again by about 2 ms a second once the wakes are prompt.
// The wider slack holds only while the speaker sounds and for a while
// after its last tone: a silent program that was woken late goes on from
// the present, so that each of its pictures is still shown. Pure
// arithmetic on the times it is given.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint64_t kLeastScheduleSlackNs = 10'000'000;
inline constexpr std::uint64_t kMostScheduleSlackNs = 150'000'000;
// The slack is twice the worst recent lateness: a machine that woke the
// program this late now and then will soon do it a little later still.
inline constexpr std::uint64_t kSlackPerLateness = 2;
// How long after the speaker's last tone the slack stays wide: the pauses
// within a sound (a shake step's 10 ms of silence) are shorter.
inline constexpr std::uint64_t kSoundSlackHoldNs = 100'000'000;
// The worst lateness is forgotten at 1/1024 of the time that passes: a
// loaded machine wakes the program late only now and then, and the slack
// must last from one such wake to the next.
inline constexpr std::uint64_t kLatenessFadeDivisor = 1024;

class ScheduleSlack {
public:
  // A wait that was to end at deadline_ns ended at woke_ns.
  void note_wake(std::uint64_t deadline_ns, std::uint64_t woke_ns);
  // The speaker started (sounding) or stopped a tone at at_ns.
  void note_speaker(bool sounding, std::uint64_t at_ns);
  // How far past its last deadline a program that goes on at now_ns is
  // still on schedule.
  std::uint64_t slack_ns(std::uint64_t now_ns) const;

private:
  std::uint64_t worst_late_ns(std::uint64_t now_ns) const;
  std::uint64_t worst_ns_ = 0; // the worst lateness, as it stood at noted_ns_
  std::uint64_t noted_ns_ = 0;
  bool sounding_ = false;
  bool sounded_ = false; // a tone has been heard
  std::uint64_t sound_end_ns_ = 0;
};

} // namespace platform

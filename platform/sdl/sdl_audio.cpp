// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speaker: the square wave rendered on the program's timeline and
// queued to the audio device ahead of time, so that a tone lasts exactly as
// long as the program waited, whatever the scheduling jitter. Without an
// audio device the game goes on silently with the same timing.
//
// While the speaker is silent and the device has played all it was given,
// the device sleeps: its thread is held at the lock of SDL's queue, so
// that it neither wakes every period nor feeds the system silence (a real
// device then runs dry and stops). The next tone wakes it; the tone starts
// one lead after that, as after any silence.
#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_speaker_device.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sound/schedule_slack.h"
#include "platform/sound/tone.h"

namespace platform::sdl {
namespace {

// 240 samples a period, 5 ms: a whole number of milliseconds, so that a
// device that paces itself by sleeping a period's milliseconds keeps the
// sound's rate (SDL's disk writer, which a capture uses: at 256 samples,
// 5.33 ms, it played a period every 5 ms, 6.7 % fast, and drained the
// lead 320 ms into a sound). The lead queued ahead of a sound's start
// is the device's (speaker_lead_samples) while the program keeps to its
// deadlines within 10 ms, the least slack of its schedule; while the system
// wakes it later, and the slack is wider, the lead is as much longer: the
// device still plays when the late program queues the next samples, and
// the tones keep their beat.
constexpr Uint16 kDeviceSamples = 240;
// After this much silence the device is left to run dry; the next tone
// starts a new stretch of sound, aligned anew.
constexpr std::uint64_t kHoldSamples = kAudioRateHz / 10;
constexpr std::uint32_t kDrainLimitMs = 1000;

struct Audio {
  bool tried = false;
  bool known = false; // the search for the device has ended, and `device` is what it found
  SDL_AudioDeviceID device = 0;
  ToneStream stream;
  bool sounding_stretch = false; // samples are being queued up to each wait's end
  bool quiet = false;            // the wave is silent since `quiet_since`
  std::uint64_t quiet_since = 0;
  std::vector<std::int16_t> samples;
  std::uint64_t queued_total = 0;
  bool asleep = false;               // the device's thread is held at the queue's lock
  bool left_open = false;            // asleep at the end, for the system to close
  std::uint64_t sound_end_total = 0; // queued_total after the last sample with sound in it
  std::uint64_t step_sample = 0;     // where the speaker was last asked for a tone (or a silent step)
  std::uint64_t stretch_sample = 0;  // where the stretch of sound began
};

Audio& audio() {
  static Audio a;
  return a;
}

std::uint64_t queued_samples() { return speaker_device_queued(audio().device); }

void queue(const std::vector<std::int16_t>& samples) {
  Audio& a = audio();
  if (samples.empty()) return;
  queue_to_speaker_device(a.device, samples.data(), samples.size());
  a.queued_total += samples.size();
}

// Puts silence in front so that the device has the lead in hand: at least
// as long as pictures still wait for the sound before (a sound that starts
// sooner would have its picture overtake theirs).
void queue_lead() {
  const std::uint64_t lead =
      std::max(speaker_lead_samples() + sample_at_ns(schedule_slack_ns() - kLeastScheduleSlackNs),
               sample_at_ns(picture_delay_ns()));
  const std::uint64_t queued = queued_samples();
  audio().samples.assign(static_cast<std::size_t>(lead - std::min(queued, lead)), 0);
  queue(audio().samples);
}

// (A device with no thread of its own to hold: let_speaker_device_sleep.)
void sleep_device() {
  Audio& a = audio();
  if (a.asleep) return;
  if (speaker_device_has_thread()) SDL_LockAudioDevice(a.device);
  a.asleep = true;
}

void wake_device() {
  Audio& a = audio();
  if (!a.asleep) return;
  a.asleep = false;
  if (speaker_device_has_thread()) SDL_UnlockAudioDevice(a.device);
}

void render_until(std::uint64_t sample) {
  Audio& a = audio();
  if (sample <= a.stream.position()) return;
  // The device ran dry in the middle of a sound (the program stalled): the
  // sound goes on one lead later rather than in scraps.
  if (queued_samples() == 0) queue_lead();
  const bool sound = !a.stream.wave().silent();
  a.samples.clear();
  a.stream.render_until(sample, a.samples);
  queue(a.samples);
  if (sound) a.sound_end_total = a.queued_total;
}

// Takes what the search found, once it has ended.
void take_device() {
  Audio& a = audio();
  a.device = opened_speaker_device();
  a.known = true;
  if (a.device != 0 && speaker_device_has_thread()) sleep_device(); // nothing to play yet
}

// Whether the device is known, taking it if the search has just ended.
bool device_known() {
  Audio& a = audio();
  if (!a.known && a.tried && speaker_device_opened()) take_device();
  return a.known;
}

} // namespace

void open_audio() {
  Audio& a = audio();
  if (a.tried) return;
  a.tried = true;
  begin_opening_speaker_device(kAudioRateHz, kDeviceSamples);
}

bool audio_searching() { return audio().tried && !device_known(); }

void await_audio() {
  open_audio();
  if (!audio().known) take_device();
}

bool audio_search_over(bool wait) { return !audio().tried || speaker_device_search_over(wait); }

bool audio_open() {
  await_audio();
  return audio().device != 0;
}

bool audio_sounding() { return device_known() && audio().device != 0 && !audio().asleep; }

void speaker_start(std::uint64_t at_ns, std::uint16_t frequency_hz) {
  // A request below the lowest tone sounds nothing and leaves the speaker
  // as it was. In a silence it starts the speaker's stream all the same,
  // silent: the cup's rattle opens each step with one, and the picture of
  // that moment waits for the stream as the step's tone will (sound_out).
  const bool tone = frequency_hz >= kLowestToneHz;
  if (tone)
    await_audio();
  else if (!device_known())
    return;
  Audio& a = audio();
  if (a.device == 0) return;
  const std::uint64_t at = sample_at_ns(at_ns);
  a.step_sample = at;
  if (a.sounding_stretch) {
    render_until(at);
  } else {
    // The silence since the last sound is not queued: the tone starts one
    // lead after what the device still has to play.
    a.stream.skip_to(at);
    wake_device();
    queue_lead();
    a.sounding_stretch = true;
    a.quiet = false;
    a.stretch_sample = at;
  }
  if (tone) {
    a.stream.wave().start(frequency_hz);
    a.quiet = false;
  }
  let_speaker_device_sleep(false);
}

SoundOut sound_out(std::uint64_t at_ns) {
  Audio& a = audio();
  if (!device_known() || a.device == 0 || !a.sounding_stretch) return {};
  // Before the sample of that moment the device plays what is queued ahead
  // of it. It takes a period at a time: on average a sample leaves half a
  // period after the queue ahead of it has, but the device takes its first
  // period as it wakes at a stretch's start.
  const std::uint64_t sample = sample_at_ns(at_ns);
  const std::uint64_t position = a.stream.position();
  const std::uint64_t queued = queued_samples();
  std::uint64_t ahead = queued + (sample > position ? sample - position : 0);
  if (sample < position) ahead -= std::min(ahead, position - sample);
  const bool exact = sample == a.stretch_sample;
  if (!exact) ahead += kDeviceSamples / 2;
  return {now_ns() + ahead * 1'000'000'000 / kAudioRateHz, sample == a.step_sample, exact};
}

void speaker_stop(std::uint64_t at_ns) {
  Audio& a = audio();
  if (!a.known || a.device == 0 || !a.sounding_stretch) return;
  render_until(sample_at_ns(at_ns));
  a.stream.wave().stop();
}

void audio_pump(std::uint64_t until_ns) {
  Audio& a = audio();
  if (!device_known() || a.device == 0) return;
  if (!a.sounding_stretch) {
    // Asleep, the device has nothing queued and nothing to play; only the
    // page's audio context is looked at again, as it may have been made
    // (at the first click) since.
    if (!a.asleep && queued_samples() == 0) sleep_device();
    if (a.asleep) let_speaker_device_sleep(true);
    return;
  }
  const std::uint64_t target = sample_at_ns(until_ns);
  // A stopped tone first lets its last edge out of the filter.
  if (!a.stream.wave().sounding() && !a.stream.wave().silent())
    render_until(std::min(target, a.stream.position() + kToneTailSamples));
  if (a.stream.wave().silent()) {
    if (!a.quiet) {
      a.quiet = true;
      a.quiet_since = a.stream.position();
    }
    // A long silence is queued only so far; then the device runs dry.
    const std::uint64_t hold_end = a.quiet_since + kHoldSamples;
    if (target >= hold_end) {
      render_until(hold_end);
      a.sounding_stretch = false;
      return;
    }
  }
  render_until(target);
}

void close_audio() {
  Audio& a = audio();
  // A search still going on is left to the system with the process.
  if (!speaker_device_search_over(false)) a.left_open = true;
  if (!device_known() || a.device == 0) return;
  // A tone still on at the end stops there; what is left of the sound plays
  // out (bounded), the silence queued after it is not waited for.
  if (a.sounding_stretch && !a.stream.wave().silent()) {
    a.stream.wave().stop();
    render_until(a.stream.position() + kToneTailSamples);
  }
  const auto played = [&a] { return a.queued_total - queued_samples(); };
  if (played() < a.sound_end_total) {
    const std::uint64_t start = now_ns();
    while (played() < a.sound_end_total && now_ns() - start < kDrainLimitMs * kNsPerMs) SDL_Delay(1);
    // The device still holds its last period or two.
    SDL_Delay(2 * kDeviceSamples * 1000 / kAudioRateHz + 2);
  }
  if (speaker_device_has_thread()) {
    // The device's thread is held and the system closes the device with
    // the process, rather than the thread being woken only to be joined (a
    // wait of a device period or more).
    sleep_device();
    a.left_open = true;
  } else {
    close_speaker_device();
  }
  a.device = 0;
}

bool audio_left_open() { return audio().left_open; }

std::uint64_t audio_sound_queued() { return audio().sound_end_total; }

} // namespace platform::sdl

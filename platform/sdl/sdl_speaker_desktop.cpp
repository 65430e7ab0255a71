// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's device on the desktop systems: SDL's audio device, fed
// through SDL's queue. SDL's search for it (a sound server, then ALSA) may
// take a tenth of a second: where the search fails, SDL's ALSA waits for
// its hot-plug thread, which sleeps 100 ms at a time, before it gives up.
// The search runs on a thread of its own, so that the game's first picture
// does not wait for it.
#include <atomic>

#include "platform/sdl/sdl_speaker_device.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {
namespace {

// What the search found, and how far it got. Read by the program's thread,
// written once by the search's; nothing here has a destructor, so that a
// program that ends while the search still runs leaves nothing to it.
enum Stage : int { kNotBegun, kSearching, kFound, kDone };
std::atomic<int> stage{kNotBegun};
std::atomic<SDL_AudioDeviceID> found{0};

// The search's thread needs little stack: a small one leaves the address
// space to the game where it is short (ulimit -v).
constexpr std::size_t kSearchStackBytes = 256 * 1024;
struct Wanted {
  int rate_hz;
  Uint16 period_samples;
};
Wanted wanted{};

void search(int rate_hz, Uint16 period_samples) {
  quiet_sound_library();
  SDL_AudioDeviceID device = 0;
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (started) {
    SDL_AudioSpec want{};
    want.freq = rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = period_samples;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the device wants another format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
  }
  found = device;
  stage = kFound;
  stage.notify_all();
  // A search that found nothing lets SDL's audio go: the waits for its
  // threads are this thread's, not the program's.
  if (started && device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  stage = kDone;
  stage.notify_all();
}

void wait_for(Stage stage_reached) {
  for (int now = stage; now < stage_reached; now = stage) stage.wait(now);
}

} // namespace

// 20 ms queued ahead of a sound's start: room for two device periods and a
// program that runs up to 10 ms behind its schedule, about 25 ms of latency.
std::uint64_t speaker_lead_samples() { return 960; }

void begin_opening_speaker_device(int rate_hz, Uint16 period_samples) {
  if (stage != kNotBegun) return;
  stage = kSearching;
  wanted = {rate_hz, period_samples};
  const auto run = [](void*) -> int {
    search(wanted.rate_hz, wanted.period_samples);
    return 0;
  };
  SDL_Thread* thread = SDL_CreateThreadWithStackSize(run, "vortane-audio", kSearchStackBytes, nullptr);
  if (thread != nullptr)
    SDL_DetachThread(thread);
  else
    search(rate_hz, period_samples); // no thread to be had: the search is the program's own
}

bool speaker_device_opened() { return stage >= kFound; }

SDL_AudioDeviceID opened_speaker_device() {
  wait_for(kFound);
  return found;
}

bool speaker_device_search_over(bool wait) {
  if (wait && stage != kNotBegun) wait_for(kDone);
  return stage != kSearching && stage != kFound;
}

bool speaker_device_has_thread() { return true; }

std::uint64_t speaker_device_queued(SDL_AudioDeviceID device) {
  return SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t);
}

void queue_to_speaker_device(SDL_AudioDeviceID device, const std::int16_t* samples, std::size_t count) {
  SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
}

// The device costs next to nothing in silence.
void let_speaker_device_sleep(bool) {}

// The device's thread is held and the system closes the device with the
// process, rather than the thread being woken only to be joined (a wait of
// a device period or more).
void close_speaker_device() {}

} // namespace platform::sdl

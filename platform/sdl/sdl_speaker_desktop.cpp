// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's device on the desktop systems: SDL's audio device, fed
// through SDL's queue.
#include "platform/sdl/sdl_speaker_device.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {

// 20 ms queued ahead of a sound's start: room for two device periods and a
// program that runs up to 10 ms behind its schedule, about 25 ms of latency.
std::uint64_t speaker_lead_samples() { return 960; }

SDL_AudioDeviceID open_speaker_device(int rate_hz, Uint16 period_samples) {
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = period_samples;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts if the device wants another format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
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

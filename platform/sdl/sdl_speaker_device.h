// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The device that the speaker's samples are queued to (sdl_audio.cpp
// renders them): SDL's audio device on the desktop systems
// (sdl_speaker_desktop.cpp), the page's own in the browser
// (sdl_speaker_web.cpp). The build takes one.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

// How many samples are queued ahead of a sound's start.
std::uint64_t speaker_lead_samples();

// Begins to open the device, playing, for mono 16-bit samples at rate_hz
// in periods of period_samples. The search for it may take long (a sound
// server, then ALSA): where it can, it goes on beside the program.
void begin_opening_speaker_device(int rate_hz, Uint16 period_samples);
// Whether the search has found the device or found none.
bool speaker_device_opened();
// The device, waiting for the search to end; 0 when there is none.
SDL_AudioDeviceID opened_speaker_device();
// Whether nothing of the search runs beside the program any more (SDL's
// audio, started by it, may still be shutting down after finding nothing),
// waiting for that when `wait`: until then the program starts and ends no
// SDL subsystem.
bool speaker_device_search_over(bool wait);

// Whether the device plays from a thread of its own, which SDL's lock of
// the device holds (and the system closes with the process).
bool speaker_device_has_thread();

// Samples queued and not yet played.
std::uint64_t speaker_device_queued(SDL_AudioDeviceID device);
void queue_to_speaker_device(SDL_AudioDeviceID device, const std::int16_t* samples, std::size_t count);

// Lets the device sleep while the speaker is silent, or wakes it.
void let_speaker_device_sleep(bool sleep);

// Closes a device that has no thread of its own.
void close_speaker_device();

} // namespace platform::sdl

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speaker (sdl_audio.cpp): the search for the audio device, the tones
// on the program's timeline, and when their sound comes out of the device.
// Only platform/sdl/ includes this header.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Begins the search for the audio device, once; it goes on beside the
// program where the system allows.
void open_audio();
// Whether the search goes on still.
bool audio_searching();
// Waits for the search to end.
void await_audio();
// Whether nothing of the search runs beside the program any more (waiting
// for that when `wait`): until then no SDL subsystem is started or ended.
bool audio_search_over(bool wait = false);
// Whether there is a device (waiting for the search to end).
bool audio_open();
// Tone changes at times of the program's timeline.
void speaker_start(std::uint64_t at_ns, std::uint16_t frequency_hz);
// When the speaker's sound of a moment of the timeline comes out of the
// device, by what is queued ahead of it (0 while no sound goes on);
// whether the speaker was asked for a tone, or a silent step, then; and
// whether the moment began the stretch of sound, whose time is known to
// the sample (the device takes its first period as it wakes).
struct SoundOut {
  std::uint64_t at_ns = 0;
  bool step = false;
  bool exact = false;
};
SoundOut sound_out(std::uint64_t at_ns);
void speaker_stop(std::uint64_t at_ns);
// Queues the sound up to a time of the timeline while a sound is going on.
void audio_pump(std::uint64_t until_ns);
// Whether a sound is going on or the device still plays its end: audio_pump
// is then due every few ms.
bool audio_sounding();
// Lets a sound still going on play out (bounded) and closes the device;
// a device asleep in silence is left for the system to close at the exit.
void close_audio();
// Whether close_audio left the device to the system: SDL must then not
// shut its audio down (that would wait for the held thread).
bool audio_left_open();
std::uint64_t audio_sound_queued(); // up to the last sample with sound in it

} // namespace platform::sdl

// What the parts of the SDL platform share: the clock, the window and its
// presentation, the speaker, and the event pump. Only platform/sdl/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/colour.h"
#include "platform/platform.h"
#include "platform/viewport.h"

namespace platform::sdl {

inline constexpr std::uint64_t kNsPerMs = 1'000'000;

// Monotonic time in nanoseconds since the platform first looked.
std::uint64_t now_ns();

// ---- Display (sdl_video.cpp) --------------------------------------------

std::uint8_t* screen();
void write_palette(int first_entry, int entries, const std::uint8_t* rgb);
void read_palette(int entry, std::uint8_t* rgb);

// Brings SDL's video up (once) and shows the window; ends the program with
// exit code 4 when there is no display to show it on.
void show_window();
void hide_window();
bool window_shown();
bool video_ready();
SDL_Window* window();
Viewport viewport();

// Window, resize and fullscreen events; true when the event was one.
bool handle_display_event(const SDL_Event& event);
// Hides the system pointer while it is over the image.
void track_system_pointer(int window_x_pt, int window_y_pt);
bool system_pointer_hidden();
// The mouse driver's own pointer, drawn over the image when visible.
void set_driver_pointer(bool visible, std::uint16_t x, std::uint16_t y);

// Whether the window shows something other than what the program drew.
bool change_pending();
// The earliest time of the next presentation (once per refresh interval).
std::uint64_t next_presentation_ns();
// Presents a pending change if the refresh interval has passed.
void present_if_due();
void present();
// What a presentation has lately taken, so that a wait need not overrun.
std::uint64_t presentation_cost_ns();
const char* renderer_name();
std::uint64_t presentations();
std::uint64_t refresh_interval_ns();
void close_video();

// ---- Speaker (sdl_audio.cpp) ----------------------------------------------

void open_audio();
bool audio_open();
// Tone changes at times of the program's timeline.
void speaker_start(std::uint64_t at_ns, std::uint16_t frequency_hz);
void speaker_stop(std::uint64_t at_ns);
// Queues the sound up to a time of the timeline while a sound is going on.
void audio_pump(std::uint64_t until_ns);
// Lets the queued sound play out (bounded) and closes the device.
void close_audio();
std::uint64_t audio_samples_queued();

// ---- Events and time (sdl_platform.cpp) -------------------------------

// The program's own time: the end of the last wait while the program keeps
// to its schedule, otherwise the present.
std::uint64_t timeline_ns();

} // namespace platform::sdl

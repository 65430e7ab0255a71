// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and what it shows (sdl_video.cpp): the framebuffer and the
// colour table, the window and its events, the system's pointer and the
// mouse driver's, the settled picture and when it is presented, and the
// end of the program when a picture buffer cannot be had. Only
// platform/sdl/ includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/picture/viewport.h"

namespace platform::sdl {

std::uint8_t* screen();
void write_palette(int first_entry, int entries, const std::uint8_t* rgb);
void read_palette(int entry, std::uint8_t* rgb);

// Brings SDL's video up (once) and shows the window; ends the program with
// exit code 4 when there is no display to show it on, or one whose colour
// depth the picture cannot be shown in, and with 1 when memory ran out.
void show_window();
void hide_window();
// Takes a window hidden since the last wait from the screen.
void hide_window_if_due();
bool window_shown();
bool video_ready();
SDL_Window* window();
Viewport viewport();

// Window, resize and fullscreen events; true when the event was one.
bool handle_display_event(const SDL_Event& event);
// Hides the system pointer while it is over the image.
void track_system_pointer(int window_x_pt, int window_y_pt);
// Hides the system pointer, as a new window's is over its image. X11's
// blank pointer costs a search of the cursor themes (some milliseconds):
// it comes after the first picture.
void hide_system_pointer();
bool system_pointer_hidden();
// The mouse driver's own pointer, drawn over the image when visible.
void set_driver_pointer(bool visible, std::uint16_t x, std::uint16_t y);

// The program has settled on what the framebuffer shows: it waits now.
// Only settled pictures are presented, never one caught mid-drawing.
void settle();
// Whether the window shows something other than the settled picture.
bool change_pending();
// Whether the program has drawn since it last settled.
bool drawing_unsettled();
// How long pictures wait for their sound now (0 while none waits).
std::uint64_t picture_delay_ns();
// The earliest time of the next presentation (once per refresh interval).
std::uint64_t next_presentation_ns();
// When a wait ending at deadline_ns should wake to present (0: it should not).
std::uint64_t presentation_wake_ns(std::uint64_t now_ns, std::uint64_t deadline_ns);
// Presents a pending change if the refresh interval has passed and, with a
// deadline, if the presentation ends before it.
// The pending picture is presented even then once it has waited a whole
// refresh.
void present_if_due(std::uint64_t deadline_ns = 0);
void present();
// The mode switch's black screen, which the window system shows already:
// presented at once, it keeps the next picture waiting for no refresh.
void present_black_screen();
// What a presentation of the whole window costs, by the last few.
std::uint64_t presentation_cost_ns();
const char* renderer_name();
std::uint64_t presentations();
std::uint64_t refresh_interval_ns();
void close_video();
// Whether SDL's last error was a memory request it could not have.
bool sdl_out_of_memory();
// Ends the program as the game does when a picture buffer cannot be had:
// the memory message on standard error, exit code 1.
[[noreturn]] void out_of_memory();

} // namespace platform::sdl

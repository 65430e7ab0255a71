// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the parts of the SDL platform share: the clock, the window and its
// presentation, the speaker, and the event pump. Only platform/sdl/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/input/pointer_drive.h"
#include "platform/picture/colour.h"
#include "platform/picture/viewport.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/speech/voice.h"

namespace platform {
class MouseInput;
}

namespace platform::sdl {

// ---- Display (sdl_video.cpp) --------------------------------------------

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

// The game's die as the window's icon, where the window takes it from the
// program (sdl_icon.cpp).
void set_window_icon(SDL_Window* window);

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

// ---- The ways to the screen (sdl_present.cpp) -------------------------------

enum class Backend { Renderer, WindowSurface, WaylandSurface, BrowserCanvas };
// Chosen before the window is made.
Backend choose_backend();
bool open_presenter(SDL_Window* window, Backend backend);
// Whether the picture's colours are to be red first in memory (0xAABBGGRR).
bool colours_red_first();
void output_size(int& width_px, int& height_px);
// Shows the picture (320 x 200 colours); only source rows first_source to
// last_source changed, unless `whole`.
void present_picture(const std::uint32_t* picture, int first_source, int last_source, bool whole);
// How many output pixels present_picture would draw for those rows.
std::uint64_t presentation_pixels(int first_source, int last_source, bool whole);
void renderer_reset();
// Whether the display has shown the last picture presented, where it says
// so (a Wayland compositor's frame callback; elsewhere always), and
// whether it said so since the last ask.
bool last_picture_shown(bool& just_now);
const char* presenter_name();
void close_presenter();

// ---- Speaker (sdl_audio.cpp) ----------------------------------------------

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

// ---- Keyboard (sdl_keyboard.cpp) ------------------------------------------

// Whether keys can come: not under the drivers that draw off screen, unless
// a test that feeds key events itself says so.
bool keyboard_present();
void assume_keyboard(bool present);
// The window's title: the game's name.
extern const char* const kWindowTitle;

// What a key, or a gamepad's button or stick, did to the hand.
struct ControlChange {
  enum class Kind { Press, Release, ReleaseDevice };
  Kind kind = Kind::Press;
  ControlId control;
  ControlAction action;
};
inline constexpr std::uint32_t kKeyboardDevice = 0;
// A key going down or up that drives the hand (the arrows, the keypad,
// Space, Return, Escape).
std::optional<ControlChange> key_control(const SDL_Event& event);
// A key going down that asks (D, S, T, K or ?, L, V).
std::optional<Ask> key_question(const SDL_Event& event);

// ---- Speech (sdl_speech.cpp) ------------------------------------------------

// A key asked: the answer, the last line again, or speech on or off.
void speech_ask(Ask what);
// A click: a keys card asked for before it is not wanted.
void speech_clicked();
// K asked for the keys card and the program has not yet taken it: the
// click wait's next pass must run to show it.
bool keys_card_waiting();
// Whether lines wait for the system to tell whether a screen reader runs;
// the waits look at every pump (look_at_speech), and often while some do,
// so that they go out as soon as it has told.
bool speech_waiting();
void look_at_speech();
inline constexpr std::uint64_t kSpeechLookNs = 10 * kNsPerMs;
// For the tests: the lines go here instead of to the system's speech.
using SpeechDiversion = void (*)(const char* text, bool interrupt);
void divert_speech(SpeechDiversion to);

// ---- Gamepads (sdl_gamepad.cpp) ----------------------------------------

// SDL's game controllers, once: those plugged in now, and later as they come.
void open_gamepads();
// Whether the event is a game controller's; the change it makes to the hand.
bool is_gamepad_event(const SDL_Event& event);
// Whether one is open: SDL reads them only when the events are pumped.
bool gamepads_open();
std::optional<ControlChange> gamepad_control(const SDL_Event& event);

// ---- The hand without a mouse (sdl_hand.cpp) ------------------------------

// Keys, gamepads and a finger on a touch screen drive the mouse driver's
// pointer and buttons, through the same rules as the mouse's own.
// Takes an event that drives the hand; true when nothing else is to see it
// (a gamepad's, a finger's, and the mouse events SDL makes of touches).
bool drive_hand_event(const SDL_Event& event, MouseInput& input);
// Moves the pointer as far as held directions have carried it by now, and
// presses the right button for a finger held long enough: at every read.
void drive_hand(MouseInput& input, std::uint64_t now_ns);
// The buttons that keys, gamepads and a finger hold down.
std::uint16_t hand_buttons();
// When a finger held still becomes the right button, news for a wait that
// sleeps until news (0: none). Held directions need no wake: the hand is
// where it is at each read.
std::uint64_t hand_wake_ns();
// Whether held directions are moving the hand.
bool hand_moving();
// Only fingers on a screen are the hand's (a touchpad's belong to the
// mouse); a test that makes up its own fingers says they are.
void assume_direct_touch(bool direct);

// ---- Events and time (sdl_platform.cpp) -------------------------------

// The program's speaker started (sounding) or stopped a tone at at_ns.
void note_speaker(bool sounding, std::uint64_t at_ns);
// Whether a pass of a mouse poll loop begun now would repeat the last one.
bool passes_would_repeat(std::uint64_t now_ns);
// Once the window is up: no mouse capture where the window system has one
// of its own.
void no_capture_on_x11();

} // namespace platform::sdl

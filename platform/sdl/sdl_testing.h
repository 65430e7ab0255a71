// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hooks for the tests of the SDL platform, free of SDL: they feed the
// window the events a person would cause and show what the platform did.
// Window coordinates are in points, as SDL reports them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl_testing {

// Events, as if the window had received them. They need the window
// (set_video_mode(platform::kGraphicsMode)) and are seen at the next wait.
void inject_quit();
void inject_key();          // the space bar
void inject_modifier_key(); // the left shift key
// The off-screen driver has no keyboard; a test that injects keys says that
// it plays one.
void assume_keyboard(bool present);
// Keys that drive the hand, going down or up (a repeat: the keyboard's own
// repeat of a held key); and three that ask, K (the keys card), V (speech
// on or off) and L (the last line again).
enum class Key { Left, Right, Up, Down, KeypadUpRight, Space, Return, Escape, R, One, Tab, ShiftTab, K, V, L };
void inject_key_event(Key key, bool down, bool repeat = false);
// Any key, by SDL's name of it ("5", "F1", "A"), going down or up.
void inject_named_key(const char* name, bool down);
void inject_mouse_motion(int window_x_pt, int window_y_pt);
void inject_mouse_button(std::uint16_t button, bool down, int window_x_pt, int window_y_pt); // platform::kButton*
// One finger of a touch screen going down, moving or up; and the left
// button event SDL makes of a touch (which the platform leaves to the finger).
enum class Finger { Down, Motion, Up };
void inject_finger(Finger what, int window_x_pt, int window_y_pt);
void inject_touch_mouse_button(bool down, int window_x_pt, int window_y_pt);

// A gamepad of SDL's virtual joystick driver, plugged in while the program
// runs (false when SDL cannot make one); its buttons and left stick, seen at
// the next wait; unplugged.
enum class GamepadButton { A, B, DpadLeft, X, RightShoulder, Back };
bool plug_virtual_gamepad();
void press_gamepad_button(GamepadButton button, bool down);
void tilt_gamepad_stick(int x, int y); // -32768 to 32767 each, y down
void unplug_virtual_gamepad();

// From now on the lines for the system's speech are kept here instead of
// spoken: a test never speaks through the machine's own speech.
struct Spoken {
  std::string text;
  bool interrupt;
  bool operator==(const Spoken&) const = default;
};
void keep_speech();
const std::vector<Spoken>& speech_kept();

// Resizes the window and lets the platform see the new size.
void set_window_size(int width_pt, int height_pt);

bool window_shown();
// Whether the system's own pointer is hidden (it is, over the image).
bool system_pointer_hidden();
// Presentations of the image so far, and one more, now.
std::uint64_t presentations();
void present_now();
// Whether the window shows what the program drew, palette included.
bool picture_up_to_date();
std::uint64_t refresh_interval_ns();
const char* renderer_name();

// The program's timeline (the end of the last wait, while on schedule), and
// the monotonic clock it is measured on.
std::uint64_t timeline_ns();
std::uint64_t clock_ns();
bool audio_open();
// Samples queued to the audio device so far, up to the last with sound in
// it (lead silence included; 0 while no tone has been queued).
std::uint64_t audio_sound_queued();

// The folder the running executable lies in, as the platform finds it for
// the installed data folder (UTF-8).
std::string executable_folder();

} // namespace sdl_testing

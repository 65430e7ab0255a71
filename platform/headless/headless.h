// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless platform: the services of platform.h without a window, for
// tests. Waits advance a virtual clock instead of sleeping; the mouse and
// the keyboard follow a script; the screen, the colour table, the console
// and every tone can be read back; the end of the program is a result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/key_places.h"
#include "platform/platform.h"
#include "platform/speech/voice.h"

namespace headless {

struct Config {
  bool mouse_vector = true; // the mouse interrupt vector is set
  bool mouse_driver = true; // a driver answers the reset
  std::uint8_t start_mode = platform::kTextMode;
  std::uint32_t clock_seconds = 1'000'000; // calendar time at the start
  bool speech_on = true;                   // as where a screen reader runs
};

// Puts the whole platform back to its state at program load.
void reset(const Config& config = {});

// ---- The script -------------------------------------------------------
// Each read of the mouse driver takes the next step of the script; a step
// that calls back or a run of them takes no read of its own. A read with
// no step left ends the run: the program waits for input nobody gives.

void move_to(int col, int row); // screen pixels; the driver x is twice col
void move_driver(std::uint16_t x, std::uint16_t y);
void press(std::uint16_t buttons = platform::kButtonLeft);
void release();
void idle_reads(int count); // reads that see nothing change
// One read that finds the driver in this state, buttons and place at once.
void read_gives(const platform::MouseDriverState& state);
void at_next_read(std::function<void()> callback);
// move_to, press, release: a full click, released where it was pressed.
void click(int col, int row, std::uint16_t buttons = platform::kButtonLeft);
// A press at one place and a release at another.
void drag(int from_col, int from_row, int to_col, int to_row, std::uint16_t buttons = platform::kButtonLeft);
// A key that names a place (key_places.h): the read finds the pointer at
// that place of the table the program gave last, with these buttons down
// (a release() step lets them go); nothing changes when it has none.
void go_to(platform::Goal goal, int number = 0, std::uint16_t buttons = platform::kButtonLeft);
// A key that asks (D, S, T, K, L, V), pressed at the next read; the read
// itself finds the mouse as it was.
void ask(platform::Ask what);
std::size_t steps_left();
// Called at every read of the mouse driver, before the read takes its
// step: a place to check what must hold whenever the program waits.
void on_every_read(std::function<void()> hook);

void key_press();

// Answers that come from elsewhere (a recorded session), each asked for
// when the program calls for it, in place of the script, the random
// numbers and the keys above. Stopping the run is up to them
// (platform::end_program).
class Answers {
public:
  virtual ~Answers() = default;
  virtual platform::MouseDriverState mouse_read() = 0;
  virtual int random_number() = 0;
  virtual void key_wait() = 0; // returns when the wait is over
  virtual std::uint32_t clock_seconds() = 0;
  virtual bool keys_card_asked() = 0; // at the click wait
};
// Until the next reset; null gives the script back.
void answer_from(Answers* answers);

// Numbers that the random generator yields before its own (a die shows
// the number modulo 6, plus 1).
void queue_random(const std::vector<int>& numbers);
// Queues numbers so that the next dice rolled show these faces (1-6).
void queue_dice(const std::vector<int>& faces);

// ---- What happened ---------------------------------------------------

struct Tone {
  std::uint64_t start_us;
  std::uint16_t frequency_hz;
  std::uint64_t duration_us;
};

// A line handed on to the speech (while it is on), and when.
struct Said {
  std::uint64_t at_us;
  std::string text;
  bool interrupt;
};

struct ConsoleWrite {
  int column;
  int row;
  std::string text;
};

std::uint64_t now_us();
std::uint8_t current_mode();
std::vector<std::uint8_t> mode_history(); // every set_video_mode, in order
const std::uint8_t* palette();            // 768 bytes
std::uint8_t pixel(int x, int y);
platform::MouseDriverState driver_state();
bool driver_pointer_shown();
const std::vector<Tone>& tones();
const std::vector<Said>& said();
// The answers the program last handed over (platform.h, set_answer).
const std::string& answer(platform::Topic topic);
const std::vector<platform::Place>& places(); // the table of set_places
bool speaker_sounding();
const std::vector<ConsoleWrite>& console_writes();
const std::vector<std::string>& error_lines();
int keys_waited();

// ---- Running a program ---------------------------------------------------

struct Result {
  bool ended = false; // end_program was called or the program returned
  int exit_code = -1;
  bool script_ran_out = false; // it waited for input that the script did not have
  std::string waiting_for;     // "mouse" or "key" when the script ran out
};

// Runs the program until it ends, returns, or waits beyond the script.
Result run(const std::function<int()>& program);

} // namespace headless

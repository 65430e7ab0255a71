// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/headless/headless.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <variant>

#include "platform/common.h"
#include "platform/input/key_places.h"

namespace headless {
namespace {

struct ProgramEnd {
  int exit_code;
};
struct ScriptRanOut {
  const char* waiting_for;
};

struct MoveStep {
  std::uint16_t x, y;
};
struct PressStep {
  std::uint16_t buttons;
};
struct ReleaseStep {};
struct IdleStep {
  int reads;
};
struct CallStep {
  std::function<void()> callback;
};
struct StateStep {
  platform::MouseDriverState state;
};
struct GoStep {
  platform::Goal goal;
  int number;
  std::uint16_t buttons;
};
struct AskStep {
  platform::Ask what;
};
using Step = std::variant<MoveStep, PressStep, ReleaseStep, IdleStep, CallStep, StateStep, GoStep, AskStep>;

constexpr std::uint64_t kStatusReadNs = 500;

struct Machine {
  Config config;
  std::uint64_t now_ns = 0;
  std::uint8_t mode = platform::kTextMode;
  std::vector<std::uint8_t> modes;
  std::array<std::uint8_t, platform::kScreenBytes> vga{};
  std::array<std::uint8_t, platform::kPaletteBytes> dac{};
  platform::ConsoleCursor cursor;
  std::vector<ConsoleWrite> writes;
  platform::MouseDriverState mouse{};
  bool pointer_shown = false;
  std::deque<Step> script;
  int keys = 0;
  int keys_waited = 0;
  std::deque<int> random_queue;
  platform::RandomGenerator random;
  std::vector<Tone> tones;
  bool sounding = false;
  std::vector<std::string> errors;
  std::function<void()> read_hook;
  Answers* answers = nullptr;
  platform::KeyPlaces key_places;
  std::vector<platform::Place> places;
  platform::Voice voice;
  std::vector<Said> said;
  std::array<std::string, platform::kTopics> topics{};
};

Machine& machine() {
  static Machine m;
  return m;
}

void speak(const std::optional<platform::Line>& line) {
  Machine& m = machine();
  if (line) m.said.push_back({m.now_ns / 1000, line->text, line->interrupt});
}

void close_tone() {
  Machine& m = machine();
  if (!m.sounding) return;
  m.tones.back().duration_us = m.now_ns / 1000 - m.tones.back().start_us;
  m.sounding = false;
}

// Takes the next step for a driver read; ends the run when there is none.
void take_step() {
  Machine& m = machine();
  if (m.read_hook) m.read_hook();
  for (;;) {
    if (m.script.empty()) throw ScriptRanOut{"mouse"};
    Step& step = m.script.front();
    if (auto* call = std::get_if<CallStep>(&step)) {
      auto callback = std::move(call->callback);
      m.script.pop_front();
      callback();
      continue;
    }
    if (auto* move = std::get_if<MoveStep>(&step)) {
      m.mouse.x = move->x;
      m.mouse.y = move->y;
    } else if (auto* p = std::get_if<PressStep>(&step)) {
      m.mouse.buttons = p->buttons;
    } else if (auto* whole = std::get_if<StateStep>(&step)) {
      m.mouse = whole->state;
    } else if (std::holds_alternative<ReleaseStep>(step)) {
      m.mouse.buttons = 0;
    } else if (auto* go = std::get_if<GoStep>(&step)) {
      // As a key that names a place: nothing when the table has no such place.
      if (const auto aim = m.key_places.aim(go->goal, go->number, go->buttons, {m.mouse.x, m.mouse.y})) {
        m.mouse.x = aim->at.x;
        m.mouse.y = aim->at.y;
        m.mouse.buttons = aim->buttons;
        if (aim->words != nullptr) speak(m.voice.say(aim->words, true));
      }
    } else if (auto* asked = std::get_if<AskStep>(&step)) {
      speak(m.voice.ask(asked->what));
    } else if (auto* idle = std::get_if<IdleStep>(&step)) {
      if (--idle->reads > 0) return;
    }
    if (m.mouse.buttons != 0) m.voice.clicked(); // a click: the keys card asked for before is not wanted
    m.script.pop_front();
    return;
  }
}

} // namespace

void reset(const Config& config) {
  Machine& m = machine();
  m = Machine{};
  m.config = config;
  m.voice = platform::Voice(config.speech_on);
  m.mode = config.start_mode;
  m.random.seed(0);
}

void move_driver(std::uint16_t x, std::uint16_t y) { machine().script.push_back(MoveStep{x, y}); }
void move_to(int col, int row) { move_driver(static_cast<std::uint16_t>(col * 2), static_cast<std::uint16_t>(row)); }
void press(std::uint16_t buttons) { machine().script.push_back(PressStep{buttons}); }
void release() { machine().script.push_back(ReleaseStep{}); }
void idle_reads(int count) {
  if (count > 0) machine().script.push_back(IdleStep{count});
}
void read_gives(const platform::MouseDriverState& state) { machine().script.push_back(StateStep{state}); }
void at_next_read(std::function<void()> callback) { machine().script.push_back(CallStep{std::move(callback)}); }
void click(int col, int row, std::uint16_t buttons) {
  move_to(col, row);
  press(buttons);
  release();
}
void drag(int from_col, int from_row, int to_col, int to_row, std::uint16_t buttons) {
  move_to(from_col, from_row);
  press(buttons);
  move_to(to_col, to_row);
  release();
}
void go_to(platform::Goal goal, int number, std::uint16_t buttons) {
  machine().script.push_back(GoStep{goal, number, buttons});
}
void ask(platform::Ask what) { machine().script.push_back(AskStep{what}); }
const std::vector<platform::Place>& places() { return machine().places; }
std::size_t steps_left() { return machine().script.size(); }
void on_every_read(std::function<void()> hook) { machine().read_hook = std::move(hook); }
void key_press() { ++machine().keys; }
void answer_from(Answers* answers) { machine().answers = answers; }

void queue_random(const std::vector<int>& numbers) {
  for (int n : numbers) machine().random_queue.push_back(n);
}
void queue_dice(const std::vector<int>& faces) {
  for (int face : faces) machine().random_queue.push_back(face - 1);
}

std::uint64_t now_us() { return machine().now_ns / 1000; }
std::uint8_t current_mode() { return machine().mode; }
std::vector<std::uint8_t> mode_history() { return machine().modes; }
const std::uint8_t* palette() { return machine().dac.data(); }
std::uint8_t pixel(int x, int y) { return machine().vga[static_cast<std::size_t>(y * platform::kScreenWidthPx + x)]; }
platform::MouseDriverState driver_state() { return machine().mouse; }
bool driver_pointer_shown() { return machine().pointer_shown; }
const std::vector<Tone>& tones() { return machine().tones; }
const std::vector<Said>& said() { return machine().said; }
const std::string& answer(platform::Topic topic) { return machine().topics[static_cast<std::size_t>(topic)]; }
bool speaker_sounding() { return machine().sounding; }
const std::vector<ConsoleWrite>& console_writes() { return machine().writes; }
const std::vector<std::string>& error_lines() { return machine().errors; }
int keys_waited() { return machine().keys_waited; }

Result run(const std::function<int()>& program) {
  Result result;
  try {
    result.exit_code = program();
    result.ended = true;
  } catch (const ProgramEnd& end) {
    result.ended = true;
    result.exit_code = end.exit_code;
  } catch (const ScriptRanOut& out) {
    result.script_ran_out = true;
    result.waiting_for = out.waiting_for;
  }
  close_tone();
  return result;
}

} // namespace headless

namespace platform {

using headless::machine;

std::uint8_t video_mode() { return machine().config.start_mode; }

void set_video_mode(std::uint8_t mode) {
  auto& m = machine();
  m.mode = mode;
  m.modes.push_back(mode);
  if (mode != kGraphicsMode) return;
  m.vga.fill(0);
  default_palette(m.dac.data());
  m.cursor = {};
}

std::uint8_t* framebuffer() { return machine().vga.data(); }

// The adapter holds six bits a component.
void load_palette(const std::uint8_t* table) {
  for (int i = 0; i < kPaletteBytes; ++i) machine().dac[static_cast<std::size_t>(i)] = table[i] & 0x3F;
}
void set_palette_entry(int index, const std::uint8_t* rgb) {
  for (int c = 0; c < 3; ++c) machine().dac[static_cast<std::size_t>(index * 3 + c)] = rgb[c] & 0x3F;
}
void get_palette_entry(int index, std::uint8_t* rgb) {
  std::memcpy(rgb, &machine().dac[static_cast<std::size_t>(index * 3)], 3);
}

std::uint8_t display_status() {
  auto& m = machine();
  m.now_ns += headless::kStatusReadNs;
  return blanking_at(m.now_ns) ? kStatusBlanking : 0;
}

bool mouse_vector_installed() { return machine().config.mouse_vector; }
std::uint16_t mouse_reset() {
  auto& m = machine();
  if (!m.config.mouse_driver) return 0;
  m.pointer_shown = false;
  m.mouse.buttons = 0;
  m.mouse.x = 320;
  m.mouse.y = 100;
  return kMouseDriverPresent;
}
void mouse_show_pointer() { machine().pointer_shown = true; }
void mouse_hide_pointer() { machine().pointer_shown = false; }
MouseDriverState mouse_state() {
  auto& m = machine();
  if (m.answers != nullptr) {
    m.mouse = m.answers->mouse_read();
    return m.mouse;
  }
  headless::take_step();
  return m.mouse;
}
void mouse_set_position(std::uint16_t x, std::uint16_t y) {
  machine().mouse.x = x;
  machine().mouse.y = y;
}

void set_places(const Place* places, int count) {
  auto& m = machine();
  m.key_places.set(places, count);
  m.places.assign(places, places + std::clamp(count, 0, kMostPlaces));
}

void say(const char* text, bool interrupt) { headless::speak(machine().voice.say(text, interrupt)); }

void set_answer(Topic topic, const char* text) {
  auto& m = machine();
  m.voice.set_answer(topic, text);
  m.topics[static_cast<std::size_t>(topic)] = text != nullptr ? text : "";
}

bool keys_card_asked() {
  auto& m = machine();
  if (m.answers != nullptr) return m.answers->keys_card_asked();
  return m.voice.take_keys_card();
}

void speaker_on(std::uint16_t frequency_hz) {
  if (frequency_hz < kLowestToneHz) return;
  headless::close_tone();
  auto& m = machine();
  m.tones.push_back({m.now_ns / 1000, frequency_hz, 0});
  m.sounding = true;
}
void speaker_off() { headless::close_tone(); }

void delay_ms(unsigned duration_ms) { machine().now_ns += std::uint64_t{duration_ms} * 1'000'000; }
// The designed machine runs every pass.
void pause_between_polls_ms(unsigned duration_ms) { delay_ms(duration_ms); }
std::uint32_t clock_seconds() {
  auto& m = machine();
  if (m.answers != nullptr) return m.answers->clock_seconds();
  return m.config.clock_seconds + static_cast<std::uint32_t>(m.now_ns / 1'000'000'000);
}
void seed_random(unsigned seed) { machine().random.seed(seed); }
int random_next() {
  auto& m = machine();
  if (m.answers != nullptr) return m.answers->random_number();
  if (m.random_queue.empty()) return m.random.next();
  int n = m.random_queue.front();
  m.random_queue.pop_front();
  return n;
}

void console_goto(int column, int row) {
  machine().cursor.column = column;
  machine().cursor.row = row;
}
void console_write(const char* text) {
  auto& m = machine();
  m.writes.push_back({m.cursor.column, m.cursor.row, text});
  console_draw(m.vga.data(), m.cursor, text);
}

void wait_key() {
  auto& m = machine();
  ++m.keys_waited;
  if (m.answers != nullptr) {
    m.answers->key_wait();
    return;
  }
  if (m.keys == 0) throw headless::ScriptRanOut{"key"};
  --m.keys;
}

void end_program(int exit_code) {
  headless::close_tone();
  throw headless::ProgramEnd{exit_code};
}

void report_error(const char* line) { machine().errors.emplace_back(line); }

} // namespace platform

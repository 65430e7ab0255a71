// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The services of platform.h on SDL2: precise deadline-based waits that
// keep the window up to date, the mouse driver fed by window events, the
// keyboard wait (which a click ends too) and the end of the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <thread>

#include "platform/common.h"
#include "platform/input/mouse_input.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_hand.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/sound/schedule_slack.h"

namespace platform::sdl {
namespace {

// Code that starts its next wait within the schedule's slack of the last
// one's end is on schedule: its waits chain from deadline to deadline,
// exactly, and a wait that the system woke late is made up by the next.
// Beyond that the program is behind, and its next wait starts from the
// present. The slack is 10 ms, wider while a sound goes on and the system
// wakes the program late (platform/sound/schedule_slack.h); the speaker queues
// as much more sound ahead, so that the tones of a program woken late keep
// their beat.
ScheduleSlack schedule;
// Busy polls of the mouse that find nothing new sleep until the window has
// an event (a click is seen at once), or until something of the platform's
// own is due: the next picture, a lone press becoming visible, or, while a
// sound goes on, the next stretch of it to queue (every kPollGapNs). SDL
// reads gamepads only when it pumps its events: with one open, every
// kPollGapNs too.
// Otherwise they sleep for long: a program that polls while nobody touches
// the mouse costs nothing.
constexpr std::uint64_t kPollGapNs = 10 * kNsPerMs;
constexpr std::uint64_t kIdlePollNs = 1000 * kNsPerMs;
// A status read this long after the one before starts a new poll.
constexpr std::uint64_t kStatusPollGapNs = 200'000;
constexpr std::uint64_t kKeyWaitGapNs = 1000 * kNsPerMs;

struct Machine {
  std::uint64_t deadline_ns = 0; // the end of the last wait on the timeline
  ConsoleCursor cursor;
  RandomGenerator random;

  // The mouse driver: what the window's events tell, and what the program
  // reads of them.
  MouseInput input;
  int pointer_level = -1; // the driver's pointer shows at 0
  std::uint64_t last_mouse_read_ns = 0;
  std::uint64_t last_status_read_ns = 0;
  std::uint64_t last_status_service_ns = 0;
  bool last_status_blanking = false;

  bool in_wait_key = false;
  bool key_pressed = false;
  bool close_requested = false;
};

Machine& machine() {
  static Machine m;
  return m;
}

std::uint16_t button_bit(Uint8 sdl_button) {
  switch (sdl_button) {
  case SDL_BUTTON_LEFT: return kButtonLeft;
  case SDL_BUTTON_RIGHT: return kButtonRight;
  case SDL_BUTTON_MIDDLE: return kButtonMiddle;
  default: return 0;
  }
}

// The buttons that are down on the real mouse, asked of the window system.
std::uint16_t mouse_buttons() {
  const Uint32 mask = SDL_GetGlobalMouseState(nullptr, nullptr);
  std::uint16_t bits = 0;
  if (mask & SDL_BUTTON_LMASK) bits |= kButtonLeft;
  if (mask & SDL_BUTTON_RMASK) bits |= kButtonRight;
  if (mask & SDL_BUTTON_MMASK) bits |= kButtonMiddle;
  return bits;
}
// And those that keys, gamepads or a finger hold too (sdl_hand.cpp).
std::uint16_t real_buttons() { return mouse_buttons() | hand_buttons(); }

// The driver draws its pointer where the mouse is, read or not.
void update_driver_pointer() {
  const Machine& m = machine();
  set_driver_pointer(m.pointer_level == 0, m.input.latest().x, m.input.latest().y);
}

bool is_modifier(SDL_Keycode key) {
  switch (key) {
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
  case SDLK_LCTRL:
  case SDLK_RCTRL:
  case SDLK_LALT:
  case SDLK_RALT:
  case SDLK_LGUI:
  case SDLK_RGUI:
  case SDLK_CAPSLOCK:
  case SDLK_NUMLOCKCLEAR:
  case SDLK_SCROLLLOCK:
  case SDLK_MODE: return true;
  default: return false;
  }
}

// The window came back (focus, restore, the pointer entering): buttons let
// go while it was away are let go in the driver too.
bool window_came_back(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
  case SDL_WINDOWEVENT_FOCUS_GAINED:
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_ENTER:
  case SDL_WINDOWEVENT_SHOWN: return true;
  default: return false;
  }
}

void handle_event(const SDL_Event& event) {
  Machine& m = machine();
  // The mouse's own buttons: the hand's come up with their keys.
  if (window_came_back(event)) m.input.reconcile(now_ns(), mouse_buttons());
  if (handle_display_event(event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
      m.close_requested = true;
    else
      return;
  }
  if (drive_hand_event(event, m.input)) { // keys, gamepads, touches (sdl_hand.cpp)
    update_driver_pointer();
    return;
  }
  switch (event.type) {
  case SDL_QUIT: m.close_requested = true; break;
  case SDL_MOUSEMOTION:
    m.input.move(driver_point(viewport(), event.motion.x, event.motion.y));
    track_system_pointer(event.motion.x, event.motion.y);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    const std::uint16_t bit = button_bit(event.button.button);
    if (bit == 0) break;
    const Viewport view = viewport();
    const DriverPoint at = driver_point(view, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      speech_clicked();
      m.input.press(now_ns(), bit, at, over_image(view, event.button.x, event.button.y));
      // A click ends the key wait as a key does: the game is played with
      // the mouse alone, and a fatal message must not hold its player.
      if (m.in_wait_key) m.key_pressed = true;
    } else
      m.input.release(now_ns(), bit, at, over_image(view, event.button.x, event.button.y));
    break;
  }
  case SDL_KEYDOWN:
    // Keys are only read by the key wait; those typed in play are dropped.
    if (m.in_wait_key && event.key.repeat == 0 && !is_modifier(event.key.keysym.sym)) m.key_pressed = true;
    break;
  default: break;
  }
  update_driver_pointer();
  if (m.close_requested && !m.in_wait_key) end_program(0);
}

// Asks the window system for new events at most this often; events
// already in SDL's queue (or pushed by the tests) are taken at every look.
constexpr std::uint64_t kSystemPumpGapNs = 4 * kNsPerMs;
// A wait with nothing to do sleeps in pieces of at most this long.
constexpr std::uint64_t kLongestSleepNs = 1000 * kNsPerMs;
// On X11 a look at the window system is one poll of its socket; SDL reads
// the events only when the socket has some, or when Xlib may hold some it
// read along with a reply (after a presentation or an event's handling),
// and at least this often whatever the socket says.
constexpr std::uint64_t kFullPumpGapNs = 1000 * kNsPerMs;

struct Pump {
  std::uint64_t last_ns = 0;      // the last look at the window system
  std::uint64_t last_full_ns = 0; // the last time SDL read it
  bool due = true;                // SDL must read it at the next look
  bool brought_events = false;    // the last read brought events: the next waits a batch gap
  std::uint64_t presentations = 0;
};
Pump pump;

// Whether waits sleep on the window system's socket itself, woken by its
// events or at their deadline to the microsecond.
bool waits_on_socket() { return waits_may_sleep_on_socket() && video_ready() && x11_connection_fd() >= 0; }

// A presentation talks to the window system, which may answer with events.
void note_presentations() {
  if (presentations() == pump.presentations) return;
  pump.presentations = presentations();
  pump.due = true;
}

// Reads the window system into SDL's queue when it may have something.
void pump_system(std::uint64_t now) {
  note_presentations();
  const int fd = x11_connection_fd();
  if (fd < 0 || pump.due || gamepads_open() || now - pump.last_full_ns >= kFullPumpGapNs || socket_readable(fd, 0)) {
    SDL_PumpEvents();
    pump.last_full_ns = now;
    pump.due = false;
    pump.brought_events = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }
  pump.last_ns = now;
}

void pump_events() {
  look_at_speech();
  if (!video_ready()) return;
  hide_window_if_due();
  const std::uint64_t now = now_ns();
  if (now - pump.last_ns >= kSystemPumpGapNs) pump_system(now);
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle_event(event);
    pump.due = true; // its handling may have asked the window system
  }
}

// The last stretch of a wait: one sleep on the monotonic clock to the
// deadline, with the least slack the system allows, and no spinning.
void sleep_to(std::uint64_t deadline_ns) {
  for (std::uint64_t now = now_ns(); now < deadline_ns; now = now_ns()) {
    sleep_on_clock(deadline_ns - now);
  }
}

// Sleeps until an event comes or the time is up, then takes the window's
// events. The window system wakes the program for an event, so a wait
// costs nothing while nobody moves the mouse.
void sleep_then_pump(std::uint64_t duration_ns) {
  const auto duration_ms = static_cast<Uint32>(std::max<std::uint64_t>(1, duration_ns / kNsPerMs));
  if (sleep_for_input(duration_ns, duration_ms)) {
    pump.due = true;
    pump_events();
    return;
  }
  const int fd = x11_connection_fd();
  if (!video_ready()) {
    SDL_Delay(duration_ms);
  } else if (fd >= 0) {
    // Xlib must hold nothing unread before the sleep on its socket. Events
    // are read in batches at most every kSystemPumpGapNs, so that a flood
    // of them costs per batch rather than per event.
    std::uint64_t now = now_ns();
    const std::uint64_t end = now + duration_ns;
    note_presentations();
    const std::uint64_t batch_at = pump.last_ns + kSystemPumpGapNs;
    if (pump.brought_events && now < batch_at) {
      sleep_to(std::min(end, batch_at));
      now = now_ns();
    }
    if (pump.due || now - pump.last_full_ns >= kFullPumpGapNs) pump_system(now);
    now = now_ns();
    const std::uint64_t until = std::min(end, pump.last_full_ns + kFullPumpGapNs);
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
      if (socket_readable(fd, until > now ? until - now : 0)) {
        pump.due = true;
      } else {
        pump.last_ns = now_ns(); // the sleep was a look: nothing came
        // An idle program's sleeps, too, tell how late the system wakes it.
        schedule.note_wake(std::max(until, now), pump.last_ns);
      }
    }
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(duration_ms))) handle_event(event);
    pump.due = true;
  }
  pump_events();
}

// What the start leaves until the game's own first picture has been shown
// (the presentation after the black screen's), or until the program first
// reads the mouse (it waits for its player without a picture of its own):
// SDL's blank pointer, whose search of the cursor themes takes some
// milliseconds, and the gamepads, a look through the system's input
// devices, once the search for the audio device has ended (it starts SDL's
// audio on a thread of its own, and SDL's subsystems are started one at a
// time).
struct StartTail {
  bool due = false;
  std::uint64_t black_presentations = 0; // presentations() once the black screen was shown
  bool pointer_hidden = false;
};
StartTail start_tail;

void finish_start(bool reading = false) {
  StartTail& t = start_tail;
  if (!t.due || (!reading && presentations() <= t.black_presentations)) return;
  if (!t.pointer_hidden) {
    hide_system_pointer();
    t.pointer_hidden = true;
  }
  // A program that reads the mouse may be played with a gamepad: it waits
  // for the search's end then (its picture is out already).
  if (!audio_search_over(reading)) return;
  open_gamepads();
  t.due = false;
}

// What every wait does first: the window's events, then the picture.
void service() {
  pump_events();
  if (machine().close_requested) end_program(0);
  present_if_due();
  finish_start();
}

// Waits until a moment of the monotonic clock, keeping the window alive.
// A presentation runs only when it ends before the deadline.
void wait_until(std::uint64_t deadline_ns) {
  for (;;) {
    pump_events();
    if (machine().close_requested) end_program(0);
    present_if_due(deadline_ns);
    finish_start();
    const std::uint64_t now = now_ns();
    if (now >= deadline_ns) {
      schedule.note_wake(deadline_ns, now);
      return;
    }
    // A sleep on the socket ends at the deadline itself; SDL's own wait
    // only to the millisecond, so its last stretch is a sleep on the clock.
    const bool precise = waits_on_socket();
    if (!precise && deadline_ns - now <= fine_sleep_ns()) break;
    std::uint64_t wake = std::min(precise ? deadline_ns : deadline_ns - fine_sleep_ns(), now + kLongestSleepNs);
    // A change that present_if_due left pending waits for the refresh
    // interval to pass (the comparison is costly: only then is it made).
    if (next_presentation_ns() > now && change_pending()) {
      const std::uint64_t present_at = presentation_wake_ns(now, deadline_ns);
      if (present_at != 0) wake = std::min(wake, std::max(present_at, now + kNsPerMs));
    }
    sleep_then_pump(wake - now);
  }
  sleep_to(deadline_ns);
  schedule.note_wake(deadline_ns, now_ns());
}

// Whether a pass of a mouse poll loop that began now would read and draw
// just what the last one did: the mouse has nothing new and will have
// nothing until the window has an event. A held direction moves the hand
// at every read; a sound is queued as it goes; SDL reads gamepads only
// when it is asked, which the pass does; a keys card asked for is shown by
// the next pass.
bool passes_would_repeat(std::uint64_t now_ns) {
  const Machine& m = machine();
  return m.input.read_would_repeat(now_ns) && m.input.next_visible_ns() == 0 && hand_wake_ns() == 0 && !hand_moving() &&
         !audio_sounding() && !gamepads_open() && !keys_card_waiting();
}

// Once the window is up: no mouse capture where the window system has one
// of its own. SDL captures the mouse while a button is down: on X11 that is a grab of
// the pointer and a round trip to the server at every press and release,
// which a flood of clicks turns into seconds of waiting. The X server
// already sends the release to the window that had the press (its own
// implicit grab), so there the capture gives nothing.
void no_capture_on_x11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
}

// The program's speaker started (sounding) or stopped a tone at at_ns.
void note_speaker(bool sounding, std::uint64_t at_ns) { schedule.note_speaker(sounding, at_ns); }

} // namespace

std::uint64_t now_ns() {
  static const auto epoch = std::chrono::steady_clock::now();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - epoch).count());
}

std::uint64_t timeline_ns() {
  const std::uint64_t now = now_ns();
  const std::uint64_t deadline = machine().deadline_ns;
  if (deadline == 0) return now; // no wait yet
  return now > deadline + schedule.slack_ns(now) ? now : deadline;
}

std::uint64_t schedule_slack_ns() { return schedule.slack_ns(now_ns()); }

} // namespace platform::sdl

namespace platform {

using sdl::machine;

std::uint8_t video_mode() { return kTextMode; }

void set_video_mode(std::uint8_t mode) {
  if (mode != kGraphicsMode) {
    sdl::hide_window();
    return;
  }
  sdl::start_on_this_system(); // once: the data folder, and what Windows needs
  sdl::give_the_page_a_turn();
  sdl::show_window();
  sdl::give_the_page_a_turn();
  sdl::no_capture_on_x11();
  std::memset(sdl::screen(), 0, kScreenBytes);
  std::uint8_t table[kPaletteBytes];
  default_palette(table);
  sdl::write_palette(0, 256, table);
  machine().cursor = {};
  // The black screen shows at once, and the first presentation, which
  // costs the most, happens here rather than in one of the program's waits.
  sdl::settle();
  sdl::present_black_screen();
  sdl::give_the_page_a_turn();
  // What the game's first picture does not need comes beside it or after
  // it: the search for the audio device, which may take a tenth of a
  // second (a sound server, then ALSA), begins now on a thread of its own,
  // so that the first tone is not late (begun before the window, the
  // libraries it loads slowed the window's making); the blank system
  // pointer and the gamepads once the picture has been shown
  // (finish_start).
  sdl::open_audio();
  sdl::start_tail = {true, sdl::presentations(), false};
}

std::uint8_t* framebuffer() { return sdl::screen(); }

void load_palette(const std::uint8_t* table) { sdl::write_palette(0, 256, table); }
void set_palette_entry(int index, const std::uint8_t* rgb) { sdl::write_palette(index, 1, rgb); }
void get_palette_entry(int index, std::uint8_t* rgb) { sdl::read_palette(index, rgb); }

std::uint8_t display_status() {
  auto& m = machine();
  std::uint64_t now = sdl::now_ns();
  // The status register is read in a tight loop of a line or so; the
  // window is looked after at the start of each poll, and every ms of one.
  const bool polling = now - m.last_status_read_ns <= sdl::kStatusPollGapNs;
  if (!polling || now - m.last_status_service_ns > sdl::kNsPerMs) {
    sdl::service();
    sdl::audio_pump(sdl::timeline_ns());
    now = sdl::now_ns();
    m.last_status_service_ns = now;
  }
  bool blanking = blanking_at(now);
  // A poll that would read the same bit again sleeps to the line's next
  // edge instead of spinning there, and reads the bit that the edge brings
  // (the sleep may end a little after it). Windows, whose sleeps are whole
  // milliseconds, spins there.
  if (sdl::sleeps_below_a_millisecond() && polling && blanking == m.last_status_blanking) {
    const std::uint64_t line_start = now - now % kScanLineNs;
    sdl::sleep_to(blanking ? line_start + kBlankingNs : line_start + kScanLineNs);
    blanking = !blanking;
    now = sdl::now_ns();
  }
  m.last_status_read_ns = now;
  m.last_status_blanking = blanking;
  return blanking ? kStatusBlanking : 0;
}

bool mouse_vector_installed() { return true; }

std::uint16_t mouse_reset() {
  auto& m = machine();
  if (sdl::video_ready()) sdl::pump_events();
  m.input.reset(sdl::now_ns(), {kMouseDriverWidth / 2, kScreenHeightPx / 2},
                sdl::video_ready() ? sdl::real_buttons() : 0);
  m.pointer_level = -1;
  sdl::update_driver_pointer();
  return kMouseDriverPresent;
}

void mouse_show_pointer() {
  auto& m = machine();
  if (m.pointer_level < 0) ++m.pointer_level;
  sdl::update_driver_pointer();
}

void mouse_hide_pointer() {
  --machine().pointer_level;
  sdl::update_driver_pointer();
}

MouseDriverState mouse_state() {
  auto& m = machine();
  sdl::service();
  sdl::finish_start(true);
  // A read soon after the last one is a busy poll: the program waits on
  // the mouse, and what it shows is what it means to show. Until the mouse
  // has news the poll sleeps (an event of the window wakes it), and the
  // program counts as reading all the while.
  // A read that follows drawing begins a new poll instead, though it come
  // soon: the click wait hides the hand around its read (the first one
  // after a panel or a page has closed comes right after the panel's last),
  // and must not sleep on the picture without the hand.
  const std::uint64_t now = sdl::now_ns();
  const bool busy = now - m.last_mouse_read_ns < sdl::kPollGapNs && !m.input.news(now);
  const bool drew = busy && sdl::drawing_unsettled();
  if (busy) sdl::settle();
  if (busy && !drew) {
    sdl::present_if_due();
    std::uint64_t wake =
        now + (sdl::audio_sounding() || sdl::gamepads_open() ? sdl::sounding_poll_gap_ns() : sdl::kIdlePollNs);
    if (m.input.next_visible_ns() != 0) wake = std::min(wake, std::max(m.input.next_visible_ns(), now + sdl::kNsPerMs));
    if (sdl::hand_wake_ns() != 0) wake = std::min(wake, std::max(sdl::hand_wake_ns(), now + sdl::kNsPerMs));
    if (sdl::change_pending()) wake = std::min(wake, std::max(sdl::next_presentation_ns(), now + sdl::kNsPerMs));
    if (sdl::speech_waiting()) wake = std::min(wake, now + sdl::kSpeechLookNs);
    if (sdl::video_ready())
      sdl::sleep_then_pump(wake - now);
    else
      SDL_Delay(static_cast<Uint32>((wake - now) / sdl::kNsPerMs)); // yields in the browser too
    m.input.polled_until(sdl::now_ns());
    sdl::service();
  }
  sdl::audio_pump(sdl::timeline_ns());
  sdl::drive_hand(m.input, sdl::now_ns());
  const MouseInput::Read read = m.input.read(sdl::now_ns());
  m.last_mouse_read_ns = sdl::now_ns();
  sdl::update_driver_pointer();
  return recorded_read({read.buttons, read.at.x, read.at.y}); // session recorder
}

void mouse_set_position(std::uint16_t x, std::uint16_t y) {
  auto& m = machine();
  m.input.set_position(
      {std::min<std::uint16_t>(x, kMouseDriverWidth - 1), std::min<std::uint16_t>(y, kScreenHeightPx - 1)});
  sdl::update_driver_pointer();
}

void speaker_on(std::uint16_t frequency_hz) {
  if (frequency_hz >= kLowestToneHz && sdl::audio_searching()) {
    // The first tone came before the search for the device ended: the
    // picture it belongs to shows first, and the tone starts once the
    // device is there, from then on.
    sdl::settle();
    sdl::present();
    sdl::await_audio();
  }
  // A sound keeps to the wider schedule from its first tone on.
  if (frequency_hz >= kLowestToneHz) sdl::note_speaker(true, sdl::now_ns());
  sdl::speaker_start(sdl::timeline_ns(), frequency_hz);
}
void speaker_off() {
  const std::uint64_t at = sdl::timeline_ns();
  sdl::note_speaker(false, at);
  sdl::speaker_stop(at);
}

void delay_ms(unsigned duration_ms) {
  record_wait(duration_ms); // session recorder
  auto& m = machine();
  const std::uint64_t deadline = sdl::timeline_ns() + std::uint64_t{duration_ms} * sdl::kNsPerMs;
  sdl::settle(); // what the program drew before it waits is what it means to show
  // A sounding tone is queued up to the end of the wait right away.
  sdl::audio_pump(deadline);
  sdl::wait_until(deadline);
  m.deadline_ns = deadline;
}

void pause_between_polls_ms(unsigned duration_ms) {
  delay_ms(duration_ms);
  auto& m = machine();
  const std::uint64_t step = std::uint64_t{duration_ms} * sdl::kNsPerMs;
  if (step == 0 || !sdl::video_ready()) return;
  bool stood_in = false;
  for (std::uint64_t now = sdl::now_ns(); sdl::passes_would_repeat(now); now = sdl::now_ns()) {
    std::uint64_t wake = now + sdl::kLongestSleepNs;
    if (sdl::change_pending()) wake = std::min(wake, std::max(sdl::next_presentation_ns(), now + sdl::kNsPerMs));
    if (sdl::speech_waiting()) wake = std::min(wake, now + sdl::kSpeechLookNs);
    sdl::sleep_then_pump(wake - now);
    m.input.polled_until(sdl::now_ns()); // the program waits for the mouse all the while
    sdl::service();
    stood_in = true;
  }
  if (!stood_in) return;
  // The pass that sees the change begins on the passes' own beat.
  const std::uint64_t since = sdl::now_ns() - m.deadline_ns;
  const std::uint64_t deadline = m.deadline_ns + (since / step + 1) * step;
  sdl::wait_until(deadline);
  m.deadline_ns = deadline;
}

// session recorder: recorded_clock, record_seed, recorded_random
std::uint32_t clock_seconds() { return recorded_clock(static_cast<std::uint32_t>(std::time(nullptr))); }
void seed_random(unsigned seed) {
  record_seed(seed);
  machine().random.seed(seed);
}
int random_next() { return recorded_random(machine().random.next()); }

void console_goto(int column, int row) { machine().cursor = {column, row}; }
void console_write(const char* text) { console_draw(sdl::screen(), machine().cursor, text); }

void wait_key() {
  auto& m = machine();
  // Without a window no key can reach the program.
  if (!sdl::window_shown()) return;
  if (!sdl::keyboard_present()) return; // nor under a driver that has no keyboard
  m.in_wait_key = true;
  sdl::settle();
  sdl::pump_events();
  m.key_pressed = false; // keys typed before the wait are not its key
  while (!m.key_pressed && !m.close_requested) {
    std::uint64_t wake = sdl::audio_sounding() || sdl::gamepads_open() ? sdl::kPollGapNs : sdl::kKeyWaitGapNs;
    const std::uint64_t now = sdl::now_ns();
    if (sdl::change_pending()) wake = std::min(wake, std::max(sdl::next_presentation_ns(), now + sdl::kNsPerMs) - now);
    sdl::sleep_then_pump(wake);
    sdl::present_if_due();
    sdl::finish_start();
    sdl::audio_pump(sdl::timeline_ns());
  }
  // A close stays requested: the caller ends the program with its own code,
  // or the next wait ends it with 0.
  m.in_wait_key = false;
  if (m.key_pressed) record_key(); // session recorder
}

void end_program(int exit_code) {
  exit_code = recorded_end(exit_code); // session recorder
  sdl::close_audio();
  if (!sdl::window_ends_with_process()) {
    sdl::close_video();
    // An audio device left to the system must not be shut down by SDL,
    // nor anything of SDL while the search for one still runs.
    if (!sdl::audio_left_open())
      SDL_Quit();
    else if (sdl::audio_search_over())
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::fflush(stdout);
  std::exit(exit_code);
}

void report_error(const char* line) {
  std::fputs(line, stderr);
  const std::size_t length = std::strlen(line);
  if (length == 0 || line[length - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

} // namespace platform

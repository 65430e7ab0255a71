// The services of platform.h on SDL2: precise deadline-based waits that
// keep the window up to date, the mouse driver fed by window events, the
// keyboard wait and the end of the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <thread>

#include "platform/common.h"
#include "platform/mouse_input.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {
namespace {

// Code that starts its next wait within this long of the last one's end is
// on schedule: its waits chain from deadline to deadline, exactly, and a
// wait that the system woke late is made up by the next. Beyond that the
// program is behind, and its next wait starts from the present.
constexpr std::uint64_t kOnScheduleNs = 10 * kNsPerMs;
// The end of a wait: sleep with the OS until this close, then spin.
constexpr std::uint64_t kFineSleepNs = 2 * kNsPerMs;
constexpr std::uint64_t kSpinNs = 150'000;
// Busy polls of the mouse sleep this long between reads, unless an event
// of the window wakes them first: a click is seen at once, and a program
// that polls while nobody touches the mouse costs next to nothing.
constexpr std::uint64_t kPollGapNs = 10 * kNsPerMs;
// A status read this long after the one before starts a new poll.
constexpr std::uint64_t kStatusPollGapNs = 200'000;
constexpr std::uint64_t kKeyWaitGapNs = 20 * kNsPerMs;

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
std::uint16_t real_buttons() {
  const Uint32 mask = SDL_GetGlobalMouseState(nullptr, nullptr);
  std::uint16_t bits = 0;
  if (mask & SDL_BUTTON_LMASK) bits |= kButtonLeft;
  if (mask & SDL_BUTTON_RMASK) bits |= kButtonRight;
  if (mask & SDL_BUTTON_MMASK) bits |= kButtonMiddle;
  return bits;
}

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
  if (window_came_back(event)) m.input.reconcile(now_ns(), real_buttons());
  if (handle_display_event(event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
      m.close_requested = true;
    else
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
    if (event.type == SDL_MOUSEBUTTONDOWN)
      m.input.press(now_ns(), bit, at, over_image(view, event.button.x, event.button.y));
    else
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
// A wait looks at the window's events at least this often.
constexpr std::uint64_t kEventGapNs = 50 * kNsPerMs;

std::uint64_t last_system_pump_ns = 0;

void pump_events() {
  if (!video_ready()) return;
  const std::uint64_t now = now_ns();
  if (now - last_system_pump_ns >= kSystemPumpGapNs) {
    SDL_PumpEvents();
    last_system_pump_ns = now;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle_event(event);
}

// Sleeps until an event comes or the time is up, then looks at the
// window's events. The window system wakes the program for an event, so a
// wait costs nothing while nobody moves the mouse.
void sleep_then_pump(std::uint64_t duration_ns) {
  const auto duration_ms = static_cast<Uint32>(std::max<std::uint64_t>(1, duration_ns / kNsPerMs));
#if defined(__EMSCRIPTEN__)
  // The browser has no wait for an event: SDL would poll it every 4 ms (the
  // browser's least timer). One sleep lets the page run, and its events
  // are all taken after it.
  SDL_Delay(duration_ms);
#else
  SDL_Event event;
  if (video_ready() && SDL_WaitEventTimeout(&event, static_cast<int>(duration_ms)))
    handle_event(event);
  else if (!video_ready())
    SDL_Delay(duration_ms);
#endif
  last_system_pump_ns = 0;
  pump_events();
}

// What every wait does first: the window's events, then the picture.
void service() {
  pump_events();
  if (machine().close_requested) end_program(0);
  present_if_due();
}

// Waits until a moment of the monotonic clock, keeping the window alive.
// A presentation runs only when it ends before the deadline.
void wait_until(std::uint64_t deadline_ns) {
  for (;;) {
    pump_events();
    if (machine().close_requested) end_program(0);
    present_if_due(deadline_ns);
    const std::uint64_t now = now_ns();
    if (now >= deadline_ns) return;
    const std::uint64_t left = deadline_ns - now;
    if (left <= kFineSleepNs) break;
    std::uint64_t wake = std::min(deadline_ns - kFineSleepNs, now + kEventGapNs);
    if (change_pending()) {
      const std::uint64_t present_at = presentation_wake_ns(now, deadline_ns);
      if (present_at != 0) wake = std::min(wake, std::max(present_at, now + kNsPerMs));
    }
    sleep_then_pump(wake - now);
  }
  // The last stretch: a plain sleep to just short of the deadline, a spin.
  const std::uint64_t now = now_ns();
  if (deadline_ns > now + kSpinNs) std::this_thread::sleep_for(std::chrono::nanoseconds(deadline_ns - now - kSpinNs));
  while (now_ns() < deadline_ns) {
  }
}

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
  return now > deadline + kOnScheduleNs ? now : deadline;
}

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
  sdl::show_window();
  sdl::open_audio(); // now, so that the first tone is not late
  std::memset(sdl::screen(), 0, kScreenBytes);
  std::uint8_t table[kPaletteBytes];
  default_palette(table);
  sdl::write_palette(0, 256, table);
  machine().cursor = {};
  // The black screen shows at once, and the first presentation, which
  // costs the most, happens here rather than in one of the program's waits.
  sdl::settle();
  sdl::present();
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
  if (now - m.last_status_read_ns > sdl::kStatusPollGapNs || now - m.last_status_service_ns > sdl::kNsPerMs) {
    sdl::service();
    sdl::audio_pump(sdl::timeline_ns());
    now = sdl::now_ns();
    m.last_status_service_ns = now;
  }
  m.last_status_read_ns = now;
  return blanking_at(now) ? kStatusBlanking : 0;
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
  // A read soon after the last one is a busy poll: the program waits on
  // the mouse, and what it shows is what it means to show. Until the mouse
  // has news the poll sleeps (an event of the window wakes it).
  const std::uint64_t now = sdl::now_ns();
  if (now - m.last_mouse_read_ns < sdl::kPollGapNs && !m.input.news(now)) {
    sdl::settle();
    sdl::present_if_due();
    std::uint64_t wake = now + sdl::kPollGapNs;
    if (m.input.next_visible_ns() != 0) wake = std::min(wake, std::max(m.input.next_visible_ns(), now + sdl::kNsPerMs));
    if (sdl::change_pending()) wake = std::min(wake, std::max(sdl::next_presentation_ns(), now + sdl::kNsPerMs));
    if (sdl::video_ready())
      sdl::sleep_then_pump(wake - now);
    else
      SDL_Delay(static_cast<Uint32>((wake - now) / sdl::kNsPerMs)); // yields in the browser too
    sdl::service();
  }
  sdl::audio_pump(sdl::timeline_ns());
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

void speaker_on(std::uint16_t frequency_hz) { sdl::speaker_start(sdl::timeline_ns(), frequency_hz); }
void speaker_off() { sdl::speaker_stop(sdl::timeline_ns()); }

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
    std::uint64_t wake = sdl::kKeyWaitGapNs;
    const std::uint64_t now = sdl::now_ns();
    if (sdl::change_pending()) wake = std::min(wake, std::max(sdl::next_presentation_ns(), now + sdl::kNsPerMs) - now);
    sdl::sleep_then_pump(wake);
    sdl::present_if_due();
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
  sdl::close_video();
  SDL_Quit();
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

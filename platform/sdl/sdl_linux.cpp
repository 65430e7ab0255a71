// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform's part that is Linux's own: sleeps with the least timer
// slack, waits on the X server's socket to the nanosecond, no session bus
// started for the game, and ALSA kept from printing its complaints. The
// sleeps themselves are those of every POSIX system (sdl_posix_sleep.cpp).
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/sdl/sdl_system.h"

namespace platform::sdl {
namespace {

// Sleeps end when they are due, not up to 50 us later as the system's
// default slack for a thread allows (the waits no longer spin).
[[maybe_unused]] const bool timer_slack_set = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// Whether a session bus runs: its address is given, or its socket is in
// the runtime folder, where D-Bus looks when none is given.
bool session_bus_found() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat bus {};
  return stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

} // namespace

// SDL's start asks the session bus for a screensaver and an input method.
// Where no bus runs, D-Bus would start one for the game (a fork of
// dbus-launch before the window, and a bus left running on the display)
// only to hear that neither is there: the game says there is no bus.
void prepare_this_system() {
  if (!session_bus_found()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool socket_readable(int fd, std::uint64_t timeout_ns) {
  pollfd socket{fd, POLLIN, 0};
  const timespec timeout{static_cast<time_t>(timeout_ns / 1'000'000'000),
                         static_cast<long>(timeout_ns % 1'000'000'000)};
  return ppoll(&socket, 1, &timeout, nullptr) != 0;
}

bool waits_may_sleep_on_socket() { return true; }

bool sleep_for_input(std::uint64_t, Uint32) { return false; }

bool gamepads_served() { return true; }

// ALSA, which SDL loads to look for a device, prints its complaints itself
// (eight lines on a machine without a sound card, and one at every run dry
// of a sleeping device) when the game goes on silently or plays on anyway.
// Its message handler is set here, on the same library that SDL loads, and
// it stays loaded for that. The game's own messages are not ALSA's.
void quiet_sound_library() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (alsa == nullptr) return;
  const auto set_handler = reinterpret_cast<int (*)(Handler)>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(ignore_alsa_message);
}

void give_the_page_a_turn() {}

bool window_ends_with_process() { return false; }

} // namespace platform::sdl

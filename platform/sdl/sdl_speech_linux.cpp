// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's speech on Linux: Speech Dispatcher, through its client
// library libspeechd, and whether a screen reader runs, from the
// accessibility bus's status on the session bus (libdbus). Both libraries
// are loaded when the program first speaks, not linked: where one is
// missing the game plays on, silent. Everything that talks to a server
// runs on the speech's own thread; the program's thread only hands lines
// to its queue, so a server that hangs or vanishes costs the game nothing.
#include <signal.h>
#include <sys/stat.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/sdl/sdl_speech_device.h"
#include "platform/speech/line_queue.h"

namespace platform::sdl {
namespace {

// ---- The session bus: whether a screen reader runs --------------------------

// The parts of libdbus's C API used here (dbus/dbus.h): storage of the
// library's own layout for its error and its message iterator.
struct DBusConnection;
struct DBusMessage;
struct DBusError {
  const char* name;
  const char* message;
  unsigned int dummy_bits;
  void* padding;
};
struct DBusMessageIter {
  alignas(void*) unsigned char storage[96];
};
constexpr int kDBusTypeInvalid = 0;
constexpr int kDBusTypeString = 's';
constexpr int kDBusTypeVariant = 'v';
constexpr int kDBusTypeBoolean = 'b';

struct DBus {
  void (*error_init)(DBusError*);
  void (*error_free)(DBusError*);
  DBusConnection* (*open_private)(const char* address, DBusError*);
  std::uint32_t (*bus_register)(DBusConnection*, DBusError*);
  void (*set_exit_on_disconnect)(DBusConnection*, std::uint32_t);
  void (*close)(DBusConnection*);
  void (*connection_unref)(DBusConnection*);
  DBusMessage* (*new_method_call)(const char* destination, const char* path, const char* interface, const char* method);
  std::uint32_t (*append_args)(DBusMessage*, int first_type, ...);
  DBusMessage* (*send_and_block)(DBusConnection*, DBusMessage*, int timeout_ms, DBusError*);
  void (*message_unref)(DBusMessage*);
  std::uint32_t (*iter_init)(DBusMessage*, DBusMessageIter*);
  int (*iter_type)(DBusMessageIter*);
  void (*iter_recurse)(DBusMessageIter*, DBusMessageIter*);
  void (*iter_get_basic)(DBusMessageIter*, void*);
};

// Each function of the library by its name; false when one is missing.
template <typename... Functions>
bool load_functions(void* library, const std::pair<Functions*, const char*>&... functions) {
  return ((*functions.first = reinterpret_cast<Functions>(SDL_LoadFunction(library, functions.second))) && ...);
}

bool load_dbus(DBus& d) {
  void* library = SDL_LoadObject("libdbus-1.so.3");
  return library != nullptr &&
         load_functions(
             library, std::pair{&d.error_init, "dbus_error_init"}, std::pair{&d.error_free, "dbus_error_free"},
             std::pair{&d.open_private, "dbus_connection_open_private"},
             std::pair{&d.bus_register, "dbus_bus_register"},
             std::pair{&d.set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect"},
             std::pair{&d.close, "dbus_connection_close"}, std::pair{&d.connection_unref, "dbus_connection_unref"},
             std::pair{&d.new_method_call, "dbus_message_new_method_call"},
             std::pair{&d.append_args, "dbus_message_append_args"},
             std::pair{&d.send_and_block, "dbus_connection_send_with_reply_and_block"},
             std::pair{&d.message_unref, "dbus_message_unref"}, std::pair{&d.iter_init, "dbus_message_iter_init"},
             std::pair{&d.iter_type, "dbus_message_iter_get_arg_type"},
             std::pair{&d.iter_recurse, "dbus_message_iter_recurse"},
             std::pair{&d.iter_get_basic, "dbus_message_iter_get_basic"});
}

// How long the bus may take to answer; the first lines wait meanwhile.
constexpr int kBusAnswerMs = 2000;

// The reply's variant, when it holds a boolean.
bool reply_says_true(const DBus& d, DBusMessage* reply) {
  DBusMessageIter args{}, value{};
  if (d.iter_init(reply, &args) == 0 || d.iter_type(&args) != kDBusTypeVariant) return false;
  d.iter_recurse(&args, &value);
  if (d.iter_type(&value) != kDBusTypeBoolean) return false;
  std::uint32_t enabled = 0;
  d.iter_get_basic(&value, &enabled);
  return enabled != 0;
}

// The accessibility bus's ScreenReaderEnabled, asked of the session bus at
// this address (the bus starts its launcher when it is not running).
// Anything amiss on the way is no screen reader.
bool ask_screen_reader(const std::string& address) {
  DBus d{};
  if (address.empty() || !load_dbus(d)) return false;
  DBusError error{};
  d.error_init(&error);
  bool enabled = false;
  DBusConnection* bus = d.open_private(address.c_str(), &error);
  if (bus != nullptr) {
    d.set_exit_on_disconnect(bus, 0); // a bus that goes away must not end the game
    DBusMessage* call = d.bus_register(bus, &error) != 0 ? d.new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                                             "org.freedesktop.DBus.Properties", "Get")
                                                         : nullptr;
    const char* interface = "org.a11y.Status";
    const char* property = "ScreenReaderEnabled";
    if (call != nullptr &&
        d.append_args(call, kDBusTypeString, &interface, kDBusTypeString, &property, kDBusTypeInvalid) != 0) {
      if (DBusMessage* reply = d.send_and_block(bus, call, kBusAnswerMs, &error)) {
        enabled = reply_says_true(d, reply);
        d.message_unref(reply);
      }
    }
    if (call != nullptr) d.message_unref(call);
    d.close(bus);
    d.connection_unref(bus);
  }
  d.error_free(&error);
  return enabled;
}

// The session bus's address, as libdbus would find it without launching a
// bus of its own: the one given, or the runtime folder's socket. Read on
// the program's thread, which alone changes the environment.
std::string session_bus_address() {
  const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (given != nullptr && *given != '\0') return given;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat bus {};
  if (stat(socket.c_str(), &bus) != 0 || !S_ISSOCK(bus.st_mode)) return {};
  return "unix:path=" + socket;
}

// ---- Speech Dispatcher --------------------------------------------------------

// The parts of libspeechd's C API used here (libspeechd.h). A connection
// that waits for the server's answer to each command, without a thread
// of the library's own; messages of priority "message", which queue and
// are cancelled only by their own client.
struct SPDConnection;
constexpr int kSpdModeSingle = 0;
constexpr int kSpdPriorityMessage = 2;

struct Speechd {
  SPDConnection* (*open2)(const char* client, const char* connection, const char* user, int mode, const void* address,
                          int autospawn, char** error);
  int (*say)(SPDConnection*, int priority, const char* text);
  int (*cancel)(SPDConnection*);
  void (*close)(SPDConnection*);
};

bool load_speechd(Speechd& s) {
  void* library = SDL_LoadObject("libspeechd.so.2");
  return library != nullptr && load_functions(library, std::pair{&s.open2, "spd_open2"}, std::pair{&s.say, "spd_say"},
                                              std::pair{&s.cancel, "spd_cancel"}, std::pair{&s.close, "spd_close"});
}

// A server that has gone is looked for again at a line at most this often,
// and only where it is (Speech Dispatcher starts one for the first
// connection, as for every client, but not again behind a player who ended
// it).
constexpr auto kReconnectGap = std::chrono::seconds(2);

class Dispatcher {
public:
  // A line, after what is being said has stopped when it interrupts.
  void speak(const Line& line) {
    if (!connected()) return;
    if (line.interrupt) speechd_.cancel(connection_);
    if (speechd_.say(connection_, kSpdPriorityMessage, line.text.c_str()) < 0) {
      speechd_.close(connection_); // the server has gone
      connection_ = nullptr;
    }
  }
  bool missing() const { return missing_; }

private:
  bool connected() {
    if (connection_ != nullptr) return true;
    if (tries_ == 0) missing_ = !load_speechd(speechd_);
    if (missing_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (tries_ > 0 && now - last_try_ < kReconnectGap) return false;
    last_try_ = now;
    char* error = nullptr; // the library's own words, not for the player
    // The address is the library's default: SPEECHD_ADDRESS, or the user's own server.
    connection_ = speechd_.open2("vortane", "main", nullptr, kSpdModeSingle, nullptr, tries_ == 0 ? 1 : 0, &error);
    std::free(error);
    ++tries_;
    return connection_ != nullptr;
  }

  Speechd speechd_{};
  SPDConnection* connection_ = nullptr;
  bool missing_ = false;
  int tries_ = 0;
  std::chrono::steady_clock::time_point last_try_;
};

// ---- The speech's thread --------------------------------------------------------

constexpr std::size_t kMostQueuedLines = 32;
constexpr int kReaderUnknown = -1;

// Never destroyed: the thread may still be waiting on the queue while the
// program ends.
LineQueue& queue() {
  static LineQueue* const lines = new LineQueue(kMostQueuedLines);
  return *lines;
}
std::atomic<int> reader{kReaderUnknown};

void serve(const std::string& bus_address) {
  // A write to a server that has gone must fail, not end the program.
  sigset_t pipe{};
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  reader = ask_screen_reader(bus_address) ? 1 : 0;
  Dispatcher dispatcher;
  while (const std::optional<Line> line = queue().take()) {
    dispatcher.speak(*line);
    if (dispatcher.missing()) queue().close(); // no Speech Dispatcher on this system
  }
}

} // namespace

void start_speech_device() {
  static bool started = false;
  if (started) return;
  started = true;
  try {
    std::thread(serve, session_bus_address()).detach();
  } catch (const std::system_error&) {
    // No thread to be had (a small address space): the game plays on silent.
    reader = 0;
    queue().close();
  }
}

std::optional<bool> screen_reader_running() {
  const int known = reader.load();
  if (known == kReaderUnknown) return std::nullopt;
  return known == 1;
}

void speak_on_device(const char* text, bool interrupt) { queue().push(text, interrupt); }

} // namespace platform::sdl

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/session/session.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/data_files.h"
#include "platform/recorder.h"

namespace session {
namespace {

constexpr std::size_t kHashDigits = 16;

// ---- Recording ----------------------------------------------------------

// Lines wait in `pending_` and go to the file in one write at each read and
// at the end. After a write that fails nothing more is written, so the
// file holds whole lines, and at most the start of one more: a cut that
// the replay sees.
class FileRecorder : public platform::Recorder {
public:
  void open(std::FILE* file, std::string path) {
    file_ = file;
    path_ = std::move(path);
    pending_.clear();
    whole_lines_ = 0;
    failed_ = false;
    std::setvbuf(file_, nullptr, _IONBF, 0); // every write reaches the file as it is made
    pending_ = std::string(kHeader) + "\n";
    write_out();
  }
  void mouse_read(const platform::MouseDriverState& state) override {
    char hash[kHashDigits + 1];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, picture_hash());
    add("read " + std::to_string(state.buttons) + " " + std::to_string(state.x) + " " + std::to_string(state.y) + " " +
        hash);
    write_out();
  }
  void key_waited() override { add("key"); }
  void random_number(int value) override { add("random " + std::to_string(value)); }
  void random_seeded(unsigned seed) override { add("seed " + std::to_string(seed)); }
  void clock_read(std::uint32_t seconds) override { add("clock " + std::to_string(seconds)); }
  void waited(unsigned duration_ms) override { add("wait " + std::to_string(duration_ms)); }
  void keys_card_shown() override { add("card"); }
  int program_ends(int exit_code) override {
    add("end " + std::to_string(exit_code));
    write_out();
    if (file_ != nullptr && std::fclose(file_) != 0 && !failed_) fail(errno);
    file_ = nullptr;
    if (!failed_) return exit_code;
    std::fprintf(stderr, "vortane-record: the recording in %s is cut short after line %" PRIu64 "\n", path_.c_str(),
                 whole_lines_);
    return exit_code != 0 ? exit_code : kRecordingFailed;
  }

private:
  void add(const std::string& line) {
    if (failed_) return;
    pending_ += line;
    pending_ += '\n';
  }
  void write_out() {
    if (failed_ || pending_.empty()) return;
    errno = 0;
    const std::size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
    if (written != pending_.size()) {
      // The whole lines that made it in are the recording.
      for (std::size_t i = 0; i < written; ++i) whole_lines_ += pending_[i] == '\n' ? 1 : 0;
      fail(errno);
      return;
    }
    for (char c : pending_) whole_lines_ += c == '\n' ? 1 : 0;
    pending_.clear();
  }
  void fail(int error) {
    failed_ = true;
    pending_.clear();
    std::fprintf(stderr, "vortane-record: cannot write %s (%s); the game plays on, unrecorded\n", path_.c_str(),
                 error != 0 ? std::strerror(error) : "a short write");
    std::fflush(stderr);
  }

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string pending_;
  std::uint64_t whole_lines_ = 0;
  bool failed_ = false;
};

// ---- Reading --------------------------------------------------------------

struct Field {
  const char* name;
  std::uint64_t highest; // 0 for the picture hash
};

struct EventForm {
  const char* word;
  Kind kind;
  std::array<Field, 4> fields;
  std::size_t field_count;
};

constexpr std::uint64_t kUint32Highest = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kExitCodeHighest = 255;
constexpr std::uint64_t kButtonsHighest = platform::kButtonLeft | platform::kButtonRight | platform::kButtonMiddle;
constexpr Field kHash{"the picture hash", 0};

constexpr EventForm kForms[] = {
    {"read",
     Kind::Read,
     {{{"the buttons", kButtonsHighest},
       {"x", platform::kMouseDriverWidth - 1},
       {"y", platform::kScreenHeightPx - 1},
       kHash}},
     4},
    {"wait", Kind::Wait, {{{"the wait", kUint32Highest}}}, 1},
    {"random", Kind::Random, {{{"the random number", INT_MAX}}}, 1},
    {"seed", Kind::Seed, {{{"the seed", kUint32Highest}}}, 1},
    {"clock", Kind::Clock, {{{"the clock", kUint32Highest}}}, 1},
    {"key", Kind::Key, {}, 0},
    {"card", Kind::Card, {}, 0},
    {"end", Kind::End, {{{"the exit code", kExitCodeHighest}}}, 1},
};

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A field of digits only (no sign, no space) up to `highest`.
bool read_number(std::string_view text, std::uint64_t highest, std::uint64_t& value) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
  return result == std::errc{} && end == text.data() + text.size() && value <= highest;
}

bool read_hash(std::string_view text, std::uint64_t& value) {
  if (text.size() != kHashDigits) return false;
  for (char c : text)
    if (!is_hex_digit(c)) return false;
  return std::from_chars(text.data(), text.data() + text.size(), value, 16).ec == std::errc{};
}

std::string field_error(const Field& field, std::string_view text) {
  const std::string what = field.highest == 0 ? "16 hex digits" : "a number from 0 to " + std::to_string(field.highest);
  return std::string(field.name) + " must be " + what + ", not '" + std::string(text) + "'";
}

void store(Event& event, std::size_t index, std::uint64_t value) {
  switch (event.kind) {
  case Kind::Read:
    if (index == 0) event.state.buttons = static_cast<std::uint16_t>(value);
    if (index == 1) event.state.x = static_cast<std::uint16_t>(value);
    if (index == 2) event.state.y = static_cast<std::uint16_t>(value);
    if (index == 3) event.picture = value;
    break;
  case Kind::Random: event.random = static_cast<int>(value); break;
  default: event.value = static_cast<std::uint32_t>(value); break;
  }
}

} // namespace

std::uint64_t picture_hash() {
  std::uint64_t hash = 0xcbf29ce484222325u;
  const auto add = [&hash](std::uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3u;
  };
  const std::uint8_t* screen = platform::framebuffer();
  for (int i = 0; i < platform::kScreenBytes; ++i) add(screen[i]);
  for (int entry = 0; entry < 256; ++entry) {
    std::uint8_t rgb[3];
    platform::get_palette_entry(entry, rgb);
    for (std::uint8_t c : rgb) add(c);
  }
  return hash;
}

namespace {

// Why the recording may not go into `path`: it is named as one of the
// game's data files, or it is a file that holds something else than a
// session. Empty when it may: a new file, an empty one, a session, or no
// file at all (a device, a FIFO).
std::string not_to_be_written(const char* path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const auto same = [&name](std::string_view data) {
    return name.size() == data.size() && std::equal(name.begin(), name.end(), data.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const char* data : platform::kDataFileNames)
    if (same(data)) return "it is named as one of the game's data files";
  std::error_code failed;
  if (!std::filesystem::is_regular_file(path, failed) || std::filesystem::file_size(path, failed) == 0) return {};
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return {}; // the open for writing says why
  std::string why;
  const bool session = Reader(file, path).read_header(why);
  std::fclose(file);
  return session ? std::string() : "it holds something else than a recorded session";
}

} // namespace

bool start_recording(const char* path, std::string& error) {
  const std::string forbidden = not_to_be_written(path);
  if (!forbidden.empty()) {
    error = std::string("will not write over ") + path + ": " + forbidden;
    return false;
  }
#if defined(SIGXFSZ)
  // A write past the file size limit fails as any other (EFBIG) instead of
  // ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    error = std::string("cannot write ") + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  static FileRecorder recorder;
  recorder.open(file, path);
  platform::session_recorder = &recorder;
  return true;
}

std::string parse_event(std::string_view line, Event& event) {
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      char what[64];
      std::snprintf(what, sizeof what, "a byte that is no text (0x%02x)", byte);
      return what;
    }
  }
  if (line.empty()) return "an empty line";
  if (line.size() > kLongestLine) return "longer than any event";
  // Fields are separated by one space each.
  std::array<std::string_view, 6> words{};
  std::size_t count = 0;
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t space = std::min(line.find(' ', start), line.size());
    if (count == words.size()) return "junk after the event: '" + std::string(line.substr(start)) + "'";
    words[count++] = line.substr(start, space - start);
    if (words[count - 1].empty()) return "an empty field (two spaces, or a space at either end)";
    start = space + 1;
  }
  const EventForm* form = nullptr;
  for (const EventForm& f : kForms)
    if (words[0] == f.word) form = &f;
  if (form == nullptr) return "not an event: '" + std::string(words[0]) + "'";
  const std::size_t given = count - 1;
  if (given > form->field_count) {
    const std::size_t junk = static_cast<std::size_t>(words[form->field_count + 1].data() - line.data());
    return "junk after the event: '" + std::string(line.substr(junk)) + "'";
  }
  if (given < form->field_count) return std::string(form->word) + " without " + form->fields[given].name;
  event = Event{};
  event.kind = form->kind;
  for (std::size_t i = 0; i < form->field_count; ++i) {
    const Field& field = form->fields[i];
    std::uint64_t value = 0;
    const bool ok =
        field.highest == 0 ? read_hash(words[i + 1], value) : read_number(words[i + 1], field.highest, value);
    if (!ok) return field_error(field, words[i + 1]);
    store(event, i, value);
  }
  return {};
}

Reader::Line Reader::read_line(std::string& text) {
  text.clear();
  for (;;) {
    const int c = std::getc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) return Line::Unreadable;
      return text.empty() ? Line::Last : Line::Cut;
    }
    if (c == '\n') {
      if (!text.empty() && text.back() == '\r') text.pop_back(); // a line end of DOS and Windows
      return Line::Whole;
    }
    // Past the longest event (and a CR) the line is refused without
    // keeping the rest of it.
    if (text.size() > kLongestLine) return Line::TooLong;
    text.push_back(static_cast<char>(c));
  }
}

bool Reader::read_header(std::string& error) {
  std::string text;
  const Line got = read_line(text);
  line_ = 1;
  if (got == Line::Unreadable) {
    error = "cannot read " + name_ + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (got == Line::Last) {
    error = name_ + " is empty: no recorded session";
    return false;
  }
  if (got != Line::Whole || text != kHeader) {
    error = name_ + " is not a recorded session (its first line is not '" + kHeader + "')";
    return false;
  }
  return true;
}

Reader::Next Reader::next(Event& event, std::string& error) {
  std::string text;
  const Line got = read_line(text);
  if (got == Line::Last) return Next::End;
  ++line_;
  const std::string where = name_ + ":" + std::to_string(line_) + ": ";
  switch (got) {
  case Line::Cut: return Next::Cut;
  case Line::Unreadable: error = "cannot read " + name_ + " (" + std::strerror(errno) + ")"; return Next::Error;
  case Line::TooLong: error = where + "longer than any event"; return Next::Error;
  default: break;
  }
  if (after_end_) {
    error = where + "an event after the program's end";
    return Next::Error;
  }
  const std::string wrong = parse_event(text, event);
  if (!wrong.empty()) {
    error = where + wrong;
    return Next::Error;
  }
  after_end_ = event.kind == Kind::End;
  return Next::Event;
}

} // namespace session

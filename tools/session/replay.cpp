// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vortane-replay FILE: plays a session that vortane-record wrote down on the
// headless platform, giving the program the recorded answer each time it
// asks (mouse reads, random numbers, keys, the clock), and compares the
// picture at every read with the recorded one. The file is read twice,
// one line at a time: first to check every line, then to play it.
// Exit code 0 when every picture is as recorded, 1 when the program parts
// from the recording (a picture differs, it asks for something else than
// the recording holds, it ends before the recording does or with another
// code), 2 when FILE cannot be read, is no recorded session or holds no
// mouse read.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "game/flow.h"
#include "platform/file.h"
#include "platform/headless/headless.h"
#include "platform/session/session.h"

namespace {

constexpr int kReplayStopped = 1000; // ends the replayed program; never one of its own codes

// What the first reading found.
struct Survey {
  std::uint64_t reads = 0;
  bool ended = false;         // the program's end is recorded
  std::uint64_t cut_line = 0; // the line that was cut short, 0 when none
  std::uint64_t last_line = 0;
};

struct File {
  // A FIFO or a device is refused without waiting for a writer.
  explicit File(const char* path) : file(platform::open_stream(path, why)) {}
  ~File() {
    if (file != nullptr) std::fclose(file);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::string why; // when it cannot be opened
  std::FILE* file;
};

bool open_reader(const char* path, File& file, session::Reader& reader, std::string& error) {
  if (file.file == nullptr) {
    error = std::string("cannot read ") + path + " (" + file.why + ")";
    return false;
  }
  return reader.read_header(error);
}

bool survey(const char* path, Survey& found, std::string& error) {
  File file(path);
  session::Reader reader(file.file, path);
  if (!open_reader(path, file, reader, error)) return false;
  session::Event event;
  for (;;) {
    switch (reader.next(event, error)) {
    case session::Reader::Next::Error: return false;
    case session::Reader::Next::Cut: found.cut_line = reader.line(); [[fallthrough]];
    case session::Reader::Next::End: found.last_line = reader.line(); return true;
    case session::Reader::Next::Event:
      if (event.kind == session::Kind::Read) ++found.reads;
      if (event.kind == session::Kind::End) found.ended = true;
      break;
    }
  }
}

const char* what_is(session::Kind kind) {
  switch (kind) {
  case session::Kind::Read: return "a mouse read";
  case session::Kind::Random: return "a random number";
  case session::Kind::Key: return "a key";
  case session::Kind::Clock: return "a clock read";
  case session::Kind::Card: return "the keys card";
  case session::Kind::End: return "the program's end";
  default: return "an event";
  }
}

// The recording, read as the program asks for its answers.
class Replay : public headless::Answers {
public:
  enum class Stop { None, PictureDiffers, AskedOtherwise, RecordingOver, Unreadable };

  explicit Replay(const char* path) : file_(path), reader_(file_.file, path) {}
  bool open(const char* path, std::string& error) { return open_reader(path, file_, reader_, error); }

  platform::MouseDriverState mouse_read() override {
    const session::Event& read = expect(session::Kind::Read);
    const std::uint64_t picture = session::picture_hash();
    if (picture != read.picture) {
      differing_ = picture;
      stop(Stop::PictureDiffers);
    }
    ++reads_;
    taken_ = true;
    return read.state;
  }
  int random_number() override {
    const int number = expect(session::Kind::Random).random;
    taken_ = true;
    return number;
  }
  void key_wait() override {
    // A wait that ended without a key (the window closed) leaves the end
    // next in the recording; the program ends there with its own code.
    if (peek().kind == session::Kind::End) return;
    expect(session::Kind::Key);
    taken_ = true;
  }
  bool keys_card_asked() override {
    if (peek().kind != session::Kind::Card) return false;
    taken_ = true;
    return true;
  }
  std::uint32_t clock_seconds() override {
    const std::uint32_t seconds = expect(session::Kind::Clock).value;
    taken_ = true;
    return seconds;
  }

  // The recording's next event that the program asks for (waits and the
  // seed are the program's own doing); at its end, Kind::End with
  // `over()` true.
  const session::Event& peek() {
    if (!taken_) return event_;
    taken_ = false;
    for (;;) {
      switch (reader_.next(event_, error_)) {
      case session::Reader::Next::Error: stop(Stop::Unreadable);
      case session::Reader::Next::Cut:
      case session::Reader::Next::End:
        over_ = true;
        event_ = session::Event{.kind = session::Kind::End};
        return event_;
      case session::Reader::Next::Event:
        if (event_.kind == session::Kind::Wait || event_.kind == session::Kind::Seed) continue;
        return event_;
      }
    }
  }

  Stop stopped() const { return stopped_; }
  bool over() const { return over_; }
  std::uint64_t reads() const { return reads_; }
  std::uint64_t differing() const { return differing_; }
  const std::string& error() const { return error_; }
  const std::string& asked() const { return asked_; }
  const session::Event& next_event() const { return event_; }
  std::uint64_t line() const { return reader_.line(); }

private:
  const session::Event& expect(session::Kind kind) {
    const session::Event& next = peek();
    // The recorded program ended here from outside (its window was closed),
    // or the recording was cut: every answer it holds has been given.
    if (over_ || next.kind == session::Kind::End) stop(Stop::RecordingOver);
    if (next.kind != kind) {
      asked_ = what_is(kind);
      stop(Stop::AskedOtherwise);
    }
    return next;
  }
  [[noreturn]] void stop(Stop why) {
    stopped_ = why;
    platform::end_program(kReplayStopped);
  }

  File file_;
  session::Reader reader_;
  session::Event event_;
  bool taken_ = true; // event_ has been given to the program
  bool over_ = false;
  std::uint64_t reads_ = 0;
  std::uint64_t differing_ = 0;
  std::string error_;
  std::string asked_;
  Stop stopped_ = Stop::None;
};

std::string cut_note(const Survey& found) {
  if (found.cut_line != 0)
    return "; the recording was cut short in line " + std::to_string(found.cut_line) + ", where it stops";
  if (!found.ended)
    return "; the recording stops at line " + std::to_string(found.last_line) + ", before the program's end";
  return {};
}

// The program's own messages (a missing data file, memory) after its end.
std::string program_said() {
  std::string said;
  for (const std::string& line : headless::error_lines()) said += (said.empty() ? "; the program said: " : "; ") + line;
  return said;
}

} // namespace

int main(int argc, char** argv) {
  platform::keep_standard_descriptors();
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortane-replay FILE\n");
    return 2;
  }
  const char* path = argv[1];
  Survey found;
  std::string error;
  if (!survey(path, found, error)) {
    std::fprintf(stderr, "vortane-replay: %s\n", error.c_str());
    return 2;
  }
  if (found.reads == 0) {
    std::fprintf(stderr, "vortane-replay: %s holds no mouse read: nothing to replay%s\n", path,
                 cut_note(found).c_str());
    return 2;
  }

  headless::reset();
  Replay replay(path);
  if (!replay.open(path, error)) {
    std::fprintf(stderr, "vortane-replay: %s\n", error.c_str());
    return 2;
  }
  headless::answer_from(&replay);
  const headless::Result result = headless::run(game::RunProgram);
  const std::uint64_t total = found.reads, done = replay.reads();

  switch (replay.stopped()) {
  case Replay::Stop::PictureDiffers:
    std::printf("read %" PRIu64 " of %" PRIu64 ": the picture differs from the recording (%016" PRIx64
                ", recorded %016" PRIx64 ")\n",
                done + 1, total, replay.differing(), replay.next_event().picture);
    return 1;
  case Replay::Stop::AskedOtherwise:
    std::printf("after read %" PRIu64 " of %" PRIu64 ": the program asked for %s where line %" PRIu64
                " of the recording has %s%s\n",
                done, total, replay.asked().c_str(), replay.line(), what_is(replay.next_event().kind),
                program_said().c_str());
    return 1;
  case Replay::Stop::Unreadable: std::fprintf(stderr, "vortane-replay: %s\n", replay.error().c_str()); return 2;
  case Replay::Stop::RecordingOver: {
    const std::string ending =
        found.cut_line != 0 || !found.ended
            ? cut_note(found)
            : "; the recording ends there, where its program ended with " + std::to_string(replay.next_event().value);
    std::printf("replayed %" PRIu64 " reads, every picture as recorded%s\n", total, ending.c_str());
    return 0;
  }
  case Replay::Stop::None: break;
  }
  // The program ended on its own.
  const session::Event& next = replay.peek();
  if (done < total) {
    std::printf("the program ended after %" PRIu64 " of the %" PRIu64 " recorded reads (exit code %d)%s\n", done, total,
                result.exit_code, program_said().c_str());
    return 1;
  }
  if (!replay.over() && (next.kind != session::Kind::End || static_cast<int>(next.value) != result.exit_code)) {
    const std::string recorded = next.kind == session::Kind::End ? "the end with " + std::to_string(next.value)
                                                                 : std::string(what_is(next.kind));
    std::printf("the program ended with %d where line %" PRIu64 " of the recording has %s\n", result.exit_code,
                replay.line(), recorded.c_str());
    return 1;
  }
  std::printf("replayed %" PRIu64 " reads, every picture as recorded; the program ended with %d%s\n", total,
              result.exit_code, cut_note(found).c_str());
  return 0;
}

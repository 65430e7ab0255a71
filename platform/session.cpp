#include "platform/session.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/recorder.h"

namespace session {
namespace {

class FileRecorder : public platform::Recorder {
public:
  explicit FileRecorder(std::FILE* file) : file_(file) {}
  void mouse_read(const platform::MouseDriverState& state) override {
    std::fprintf(file_, "read %u %u %u %016" PRIx64 "\n", unsigned{state.buttons}, unsigned{state.x}, unsigned{state.y},
                 picture_hash());
    std::fflush(file_);
  }
  void key_waited() override { std::fputs("key\n", file_); }
  void random_number(int value) override { std::fprintf(file_, "random %d\n", value); }
  void random_seeded(unsigned seed) override { std::fprintf(file_, "seed %u\n", seed); }
  void clock_read(std::uint32_t seconds) override { std::fprintf(file_, "clock %" PRIu32 "\n", seconds); }
  void waited(unsigned duration_ms) override { std::fprintf(file_, "wait %u\n", duration_ms); }

private:
  std::FILE* file_; // closed, and flushed, by the program's end
};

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

bool start_recording(const char* path, std::string& error) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) {
    error = std::string("cannot write ") + path;
    return false;
  }
  std::fprintf(file, "%s\n", kHeader);
  static FileRecorder recorder(nullptr);
  recorder = FileRecorder(file);
  platform::session_recorder = &recorder;
  return true;
}

bool load(const char* path, Session& session, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = std::string("cannot read ") + path;
    return false;
  }
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    error = std::string(path) + " is not a recorded session";
    return false;
  }
  session = {};
  unsigned waited_ms = 0;
  for (int number = 2; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    bool ok = true;
    if (kind == "read") {
      unsigned buttons = 0, x = 0, y = 0;
      std::string hash;
      char* end = nullptr;
      ok = static_cast<bool>(fields >> buttons >> x >> y >> hash) && hash.size() == 16;
      const std::uint64_t picture = ok ? std::strtoull(hash.c_str(), &end, 16) : 0;
      ok = ok && end == hash.c_str() + hash.size();
      if (ok) {
        const platform::MouseDriverState state{static_cast<std::uint16_t>(buttons), static_cast<std::uint16_t>(x),
                                               static_cast<std::uint16_t>(y)};
        session.reads.push_back({state, picture, waited_ms});
        waited_ms = 0;
      }
    } else if (kind == "wait") {
      unsigned ms = 0;
      ok = static_cast<bool>(fields >> ms);
      waited_ms += ms;
    } else if (kind == "random") {
      int value = 0;
      ok = static_cast<bool>(fields >> value);
      session.random_numbers.push_back(value);
    } else if (kind == "clock") {
      ok = static_cast<bool>(fields >> session.clock_seconds);
    } else if (kind == "key") {
      ++session.keys;
    } else if (kind != "seed" && !kind.empty()) {
      ok = false;
    }
    if (!ok) {
      error = std::string(path) + ":" + std::to_string(number) + ": not an event: " + line;
      return false;
    }
  }
  return true;
}

} // namespace session

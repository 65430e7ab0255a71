// vortane-replay FILE: plays a session that vortane-record wrote down on the
// headless platform, the same answers at the same reads, and compares the
// picture at every read with the recorded one. Exit code 0 when every
// picture is as recorded, 1 at the first read whose picture differs (or
// when the program ends before the recording does), 2 when FILE is no
// recorded session.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "game/flow.h"
#include "platform/headless/headless.h"
#include "platform/session.h"

namespace {
constexpr int kPictureDiffers = 101; // ends the replayed program at that read
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vortane-replay FILE\n");
    return 2;
  }
  session::Session recorded;
  std::string error;
  if (!session::load(argv[1], recorded, error)) {
    std::fprintf(stderr, "vortane-replay: %s\n", error.c_str());
    return 2;
  }

  headless::reset({.clock_seconds = recorded.clock_seconds});
  headless::queue_random(recorded.random_numbers);
  for (int k = 0; k < recorded.keys; ++k) headless::key_press();
  for (const session::Read& read : recorded.reads) headless::read_gives(read.state);
  std::size_t next = 0;
  std::uint64_t differing = 0;
  headless::on_every_read([&] {
    if (next == recorded.reads.size()) return; // past the recording: the script has run out
    const std::uint64_t picture = session::picture_hash();
    if (picture != recorded.reads[next].picture) {
      differing = picture;
      platform::end_program(kPictureDiffers);
    }
    ++next;
  });
  const headless::Result result = headless::run(game::RunProgram);

  const std::size_t total = recorded.reads.size();
  if (result.ended && result.exit_code == kPictureDiffers && next < total) {
    std::printf("read %zu of %zu: the picture differs from the recording (%016" PRIx64 ", recorded %016" PRIx64 ")\n",
                next + 1, total, differing, recorded.reads[next].picture);
    return 1;
  }
  if (next < total) {
    std::printf("the program ended after %zu of the %zu recorded reads (exit code %d)\n", next, total,
                result.exit_code);
    return 1;
  }
  if (result.ended)
    std::printf("replayed %zu reads, every picture as recorded; the program ended with %d\n", total, result.exit_code);
  else
    std::printf("replayed %zu reads, every picture as recorded; the recording ends there\n", total);
  return 0;
}

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reads a capture of the speaker (the samples SDL's disk audio driver
// wrote: 48 000 a second, signed 16 bits, mono) and measures the cup's
// rattle and the dice's knocks in it, to the sample:
//
//   bench_tone_capture FILE
//
// A stretch of sound is a run of samples with no silence of 2 ms or more
// in it. A shake step is 10 ms of silence and 30 ms of rising tones, so a
// roll's rattle is a cluster of stretches that begin 40 ms apart; a cluster
// of at least eight counts as a rattle (the About call is two). A knock is
// a stretch of 30 ms on its own. Prints one line a rattle (its stretches,
// the gaps from one step's start to the next, its length) and a summary:
// how many rattles have exactly 16 steps 40 ms apart, and the knocks'
// lengths. Exit code 0 when every rattle is exact, 1 when one is not, 2
// when the file cannot be read or holds no rattle.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr double kSamplesPerMs = 48.0;
constexpr std::size_t kGapSamples = 96;       // 2 ms of silence ends a stretch
constexpr std::size_t kClusterSamples = 3840; // stretches starting within 80 ms of the last
constexpr std::size_t kTailSamples = 4;       // the speaker filter's last edge
constexpr std::size_t kStepSamples = 1920;    // 40 ms
constexpr std::size_t kSteps = 16;
constexpr std::size_t kLeastRattle = 8;

struct Stretch {
  std::size_t first = 0; // the first sample that is not silent
  std::size_t end = 0;   // one past the last, less the filter's tail
};

std::vector<Stretch> stretches_of_sound(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (stretches.empty() || i - stretches.back().end > kGapSamples)
      stretches.push_back({i, i + 1});
    else
      stretches.back().end = i + 1;
  }
  for (Stretch& s : stretches) s.end = std::max(s.first + 1, s.end - std::min(kTailSamples, s.end));
  return stretches;
}

double ms(std::size_t samples) { return static_cast<double>(samples) / kSamplesPerMs; }

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CAPTURE\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const std::vector<Stretch> stretches = stretches_of_sound(samples);

  // Clusters of stretches, each starting soon after the one before.
  std::vector<std::vector<Stretch>> clusters;
  for (const Stretch& s : stretches) {
    if (clusters.empty() || s.first - clusters.back().back().first > kClusterSamples) clusters.emplace_back();
    clusters.back().push_back(s);
  }

  int rattles = 0, exact = 0, knocks = 0, long_knocks = 0;
  double longest_knock = 0, shortest_knock = 1e9;
  for (const auto& cluster : clusters) {
    if (cluster.size() == 1) {
      const double length = ms(cluster[0].end - cluster[0].first);
      if (length < 25 || length > 80) continue; // a score's beep, not a knock
      ++knocks;
      longest_knock = std::max(longest_knock, length);
      shortest_knock = std::min(shortest_knock, length);
      if (cluster[0].end - cluster[0].first > 1440 + 2) ++long_knocks;
      continue;
    }
    if (cluster.size() < kLeastRattle) continue;
    ++rattles;
    // The first step's silence comes before its first sound.
    const std::size_t length = cluster.back().end - cluster.front().first + kStepSamples / 4;
    bool steps_exact = cluster.size() == kSteps;
    std::printf("rattle %d at %.1f s: %zu steps, %.1f ms; from step to step (ms):", rattles,
                static_cast<double>(cluster.front().first) / 48'000.0, cluster.size(), ms(length));
    for (std::size_t i = 1; i < cluster.size(); ++i) {
      const std::size_t gap = cluster[i].first - cluster[i - 1].first;
      if (gap + 1 < kStepSamples || gap > kStepSamples + 1) steps_exact = false;
      std::printf(" %.1f", ms(gap));
    }
    std::printf("%s\n", steps_exact ? "" : "  <- not exact");
    if (steps_exact) ++exact;
  }
  if (rattles == 0) {
    std::fprintf(stderr, "no rattle in %s\n", argv[1]);
    return 2;
  }
  std::printf("rattles with 16 steps 40 ms apart: %d of %d; knocks: %d, %.1f-%.1f ms (nominal 30), %d longer\n", exact,
              rattles, knocks, knocks > 0 ? shortest_knock : 0.0, longest_knock, long_knocks);
  return exact == rattles ? 0 : 1;
}

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When settled pictures reach the window, and the CPU scale that takes
// them there: timelines without a clock, pictures against a reference.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/picture/presentation.h"
#include "platform/platform.h"

namespace {

using platform::PresentationClock;
using platform::Scaler;

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kRefresh60Hz = 1'000'000'000 / 60;

// A sequence of waits as the program makes them, each settling a new
// picture at its start and ending at a deadline that chains from the one
// before (a wait that ended more than 10 ms late starts the chain anew
// from the present). Within a wait a picture is presented when the clock
// says it is due; the wait sleeps to when the clock says to wake, and the
// machine may wake it late. Presentations cost what `cost_of` says.
struct Picture {
  std::uint64_t pixels;
  std::uint64_t cost_ns;
};
struct Timeline {
  std::uint64_t step_ms = 15;
  int steps = 120;
  std::uint64_t wakes_late_ns = 0;
};
struct Outcome {
  int shown = 0;               // pictures that reached the window
  std::uint64_t length_ns = 0; // from the first wait's start to the last one's end
  std::uint64_t worst_late_ns = 0;
  bool spun = false; // a wait woke again and again for a presentation it did not make
};
constexpr std::uint64_t kOnScheduleNs = 10 * kMs;
constexpr std::uint64_t kFineSleepNs = 2 * kMs;

template <typename CostOf>
Outcome run(PresentationClock& clock, std::uint64_t start_ns, const Timeline& t, CostOf cost_of) {
  Outcome o;
  std::uint64_t now = start_ns, chain = start_ns;
  int presented = 0;
  for (int k = 0; k < t.steps; ++k) {
    const std::uint64_t deadline = (now > chain + kOnScheduleNs ? now : chain) + t.step_ms * kMs;
    clock.mark_pending(now); // the picture of step k settles
    for (int wakes = 0;; ++wakes) {
      if (wakes == 1000) {
        o.spun = true;
        break;
      }
      const Picture picture = cost_of(k, presented);
      if (clock.pending() && clock.due(now, deadline, picture.pixels)) {
        clock.record(now, picture.cost_ns, picture.pixels);
        now += picture.cost_ns;
        ++presented;
        ++o.shown;
      }
      if (now >= deadline) break;
      const std::uint64_t wake = clock.pending() ? clock.wake_ns(now, deadline, picture.pixels) : 0;
      if (wake == 0 || wake + kFineSleepNs > deadline) {
        // Asleep to just short of the deadline, then a spin.
        now = std::max(deadline, deadline - kFineSleepNs + t.wakes_late_ns);
        break;
      }
      now = std::max(wake, now) + t.wakes_late_ns;
    }
    o.worst_late_ns = std::max(o.worst_late_ns, now - deadline);
    chain = deadline;
  }
  o.length_ns = now - start_ns;
  return o;
}

// Pictures as a window of 3840 x 2160 gets them: the whole window, 8.3
// million pixels, or the band of the dice row and the cup, 0.87 million.
constexpr std::uint64_t kWholePx = 3840 * 2160;
constexpr std::uint64_t kBandPx = 2880 * 302;

// A clock after the mode switch's presentation, which sets up the buffers.
PresentationClock after_mode_switch() {
  PresentationClock clock(kRefresh60Hz);
  clock.record(0, 40 * kMs, kWholePx);
  return clock;
}

struct TimelineCase {
  const char* what;
  Timeline timeline;
  // The cost of the n-th presentation (from the first of the sequence).
  std::uint64_t first_pixels, first_ms_x10, then_ms_x10;
  bool renderer; // every presentation draws the whole window
  int at_least;
  std::uint64_t longer_at_most_ms;
};

TEST(PresentationClock, NoCostlyPictureKeepsTheOthersFromTheWindowAndSequencesKeepTheirLength) {
  // The sequences are the roll's, as independent literals on purpose: the
  // platform's rules must serve this pace, whatever game/timing.h says.
  const TimelineCase kCases[] = {
      // 120 slide steps of 15 ms at 60 Hz: 1 800 ms hold 108 refreshes.
      {"cheap bands, 2 ms", {15, 120, 0}, kBandPx, 20, 20, false, 100, 0},
      {"a GPU, under a millisecond", {15, 120, 0}, kBandPx, 3, 3, false, 100, 0},
      {"shake frames of 40 ms: every one", {40, 16, 0}, kBandPx, 40, 40, false, 16, 0},
      // The window was resized: the whole of it first, at 60 ms, then bands
      // at 2 ms. By the whole picture's cost no band would ever fit.
      {"an expensive whole picture, then cheap bands", {15, 120, 0}, kWholePx, 600, 20, false, 100, 60},
      {"the same in the shake's waits of 40 ms", {40, 16, 0}, kWholePx, 600, 40, false, 12, 60},
      // A texture's first upload, a page faulted in: one band at 50 ms.
      {"a first-present spike", {15, 120, 0}, kBandPx, 500, 20, false, 100, 50},
      // Software OpenGL, the renderer: every picture the whole window, 12 ms.
      {"a renderer slow throughout: every other step", {15, 120, 0}, kWholePx, 120, 120, true, 54, 10},
      // The system wakes every sleep 4 ms late: the presentations keep the
      // refresh's beat, and one that no longer fits when the wait wakes for
      // it shows at the next wait's start.
      {"a machine that wakes late", {15, 120, 4 * kMs}, kBandPx, 20, 20, false, 95, 10},
      {"a machine that wakes late, after an expensive whole picture",
       {15, 120, 4 * kMs},
       kWholePx,
       600,
       20,
       false,
       95,
       60},
  };
  for (const TimelineCase& c : kCases) {
    PresentationClock clock = after_mode_switch();
    const Outcome o = run(clock, 1000 * kMs, c.timeline, [&](int, int n) {
      if (n == 0) return Picture{c.first_pixels, c.first_ms_x10 * kMs / 10};
      return Picture{c.renderer ? kWholePx : kBandPx, c.then_ms_x10 * kMs / 10};
    });
    const std::uint64_t nominal = c.timeline.steps * c.timeline.step_ms * kMs;
    EXPECT_FALSE(o.spun) << c.what;
    EXPECT_GE(o.shown, c.at_least) << c.what;
    EXPECT_LE(o.shown, c.timeline.steps) << c.what;
    EXPECT_GE(o.length_ns, nominal) << c.what;
    EXPECT_LE(o.length_ns, nominal + c.longer_at_most_ms * kMs + kFineSleepNs) << c.what;
  }
}

TEST(PresentationClock, APictureThatWaitedAWholeRefreshIsShownEvenWhenItEndsAWaitLate) {
  PresentationClock clock = after_mode_switch();
  clock.record(100 * kMs, 30 * kMs, kBandPx); // a spike: bands seem to cost 30 ms
  const std::uint64_t next = 100 * kMs + kRefresh60Hz;
  clock.mark_pending(110 * kMs);
  EXPECT_FALSE(clock.fits(next, next + 15 * kMs, kBandPx));
  EXPECT_FALSE(clock.due(next, next + 15 * kMs, kBandPx)) << "it has waited less than a refresh";
  const std::uint64_t overdue = 110 * kMs + kRefresh60Hz;
  EXPECT_EQ(clock.overdue_ns(), overdue);
  EXPECT_EQ(clock.wake_ns(next, overdue + 5 * kMs, kBandPx), overdue) << "wakes when it is overdue";
  EXPECT_EQ(clock.wake_ns(next, overdue, kBandPx), 0u) << "not when the wait ends first: the next wait shows it";
  EXPECT_TRUE(clock.due(overdue, overdue + kMs, kBandPx));
  clock.mark_pending(overdue); // a later picture does not restart the wait
  EXPECT_EQ(clock.overdue_ns(), overdue);
  // The estimate recovers as soon as a cheap picture has been seen.
  clock.record(overdue, 2 * kMs, kBandPx);
  EXPECT_FALSE(clock.pending());
  EXPECT_LE(clock.cost_ns(kBandPx), 2 * kMs);
}

// The black screen of the mode switch sets no beat: the game's own first
// picture, a few milliseconds later, shows at once; the one after it keeps
// the refresh again.
TEST(PresentationClock, TheFirstPictureAfterTheBlackScreenDoesNotWaitForARefresh) {
  PresentationClock clock = after_mode_switch();
  clock.free_the_beat();
  clock.mark_pending(3 * kMs);
  EXPECT_TRUE(clock.due(3 * kMs, 23 * kMs, kWholePx));
  clock.record(3 * kMs, kMs, kWholePx);
  EXPECT_NEAR(static_cast<double>(clock.cost_ns(kWholePx)), 1e6, 1e4) << "its cost counts";
  clock.mark_pending(8 * kMs);
  EXPECT_FALSE(clock.due(8 * kMs, 23 * kMs, kWholePx));
  EXPECT_EQ(clock.next_ns(), 3 * kMs + kRefresh60Hz);
}

TEST(PresentationClock, WakesForTheNextRefreshWhenThePresentationFitsByItsSize) {
  PresentationClock clock(kRefresh60Hz);
  EXPECT_EQ(clock.next_ns(), 0u) << "nothing presented yet: at once";
  EXPECT_EQ(clock.wake_ns(5 * kMs, 40 * kMs, kWholePx), 5 * kMs);
  clock.record(10 * kMs, 30 * kMs, kWholePx); // the first: its cost is not counted
  EXPECT_EQ(clock.cost_ns(kWholePx), 0u);
  clock.record(10 * kMs + kRefresh60Hz, 8 * kMs, kWholePx);
  EXPECT_NEAR(static_cast<double>(clock.cost_ns(kWholePx)), 8e6, 1e4);
  EXPECT_NEAR(static_cast<double>(clock.cost_ns(kWholePx / 4)), 2e6, 1e4) << "a quarter of the pixels";
  const std::uint64_t next = 10 * kMs + 2 * kRefresh60Hz;
  EXPECT_EQ(clock.next_ns(), next);
  clock.mark_pending(next - kMs);
  // At 2 ms a presentation needs 2 + 1 + 1 ms before the deadline.
  const std::uint64_t quarter_cost = clock.cost_ns(kWholePx / 4);
  const std::uint64_t needs = quarter_cost + quarter_cost / 2 + kMs;
  EXPECT_EQ(clock.wake_ns(next - 5 * kMs, next + needs, kWholePx / 4), next);
  EXPECT_EQ(clock.wake_ns(next - 5 * kMs, next + needs - 1, kWholePx / 4), 0u);
  EXPECT_EQ(clock.wake_ns(next + kMs, next + 20 * kMs, kWholePx / 4), next + kMs) << "overdue: now";
  EXPECT_FALSE(clock.due(next - clock.early_ns() - 1, 0, kWholePx)) << "never long before the next refresh";
  EXPECT_TRUE(clock.due(next - clock.early_ns(), 0, kWholePx)) << "without a deadline, a little before it";
  // A late presentation keeps the beat; an early one too.
  clock.record(next + 3 * kMs, 2 * kMs, kWholePx / 4);
  EXPECT_EQ(clock.next_ns(), next + kRefresh60Hz);
  clock.record(next + kRefresh60Hz - clock.early_ns(), 2 * kMs, kWholePx / 4);
  EXPECT_EQ(clock.next_ns(), next + 2 * kRefresh60Hz);
  // One late by more than half a refresh starts a new beat.
  const std::uint64_t late = next + 2 * kRefresh60Hz + kRefresh60Hz / 2 + kMs;
  clock.record(late, 2 * kMs, kWholePx / 4);
  EXPECT_EQ(clock.next_ns(), late + kRefresh60Hz);
  // So does one late by just half a refresh.
  const std::uint64_t half_late = late + kRefresh60Hz + kRefresh60Hz / 2;
  clock.record(half_late, 2 * kMs, kWholePx / 4);
  EXPECT_EQ(clock.next_ns(), half_late + kRefresh60Hz);
  // Past three presentations the estimate is the median of the last three.
  EXPECT_NEAR(static_cast<double>(clock.cost_ns(kWholePx / 4)), 2e6, 1e4);
}

// ---- The CPU scale ---------------------------------------------------------

// What the GPU draws: the picture prescaled by whole factors with nearest
// neighbours, then sampled linearly at the centre of each output pixel.
std::uint32_t reference_pixel(const std::vector<std::uint32_t>& picture, int out_x, int out_y, int width, int height,
                              int fx, int fy) {
  const auto sample = [&](double u, int texels, int factor, int& s0, int& s1, double& f) {
    double t = u - 0.5;
    if (t < 0) t = 0;
    const int t0 = std::min(static_cast<int>(std::floor(t)), texels - 1);
    const int t1 = std::min(t0 + 1, texels - 1);
    f = t - t0;
    s0 = t0 / factor;
    s1 = t1 / factor;
  };
  int x0, x1, y0, y1;
  double wx, wy;
  sample((out_x + 0.5) * platform::kScreenWidthPx * fx / width, platform::kScreenWidthPx * fx, fx, x0, x1, wx);
  sample((out_y + 0.5) * platform::kScreenHeightPx * fy / height, platform::kScreenHeightPx * fy, fy, y0, y1, wy);
  std::uint32_t result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const auto c = [&](int x, int y) { return (picture[y * platform::kScreenWidthPx + x] >> shift) & 0xFF; };
    const double top = c(x0, y0) * (1 - wx) + c(x1, y0) * wx;
    const double bottom = c(x0, y1) * (1 - wx) + c(x1, y1) * wx;
    result |= static_cast<std::uint32_t>(std::lround(top * (1 - wy) + bottom * wy)) << shift;
  }
  return result;
}

std::vector<std::uint32_t> checker_picture() {
  std::vector<std::uint32_t> picture(platform::kScreenBytes);
  for (int y = 0; y < platform::kScreenHeightPx; ++y)
    for (int x = 0; x < platform::kScreenWidthPx; ++x)
      picture[y * platform::kScreenWidthPx + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u | (x * 0x010305u);
  return picture;
}

struct Size {
  int width, height;
};

TEST(Scaler, MatchesTheTwoPassGpuScaleWithinRounding) {
  const std::vector<std::uint32_t> picture = checker_picture();
  for (const Size size : {Size{960, 720}, Size{640, 480}, Size{1440, 1080}, Size{427, 320}, Size{1024, 768}}) {
    Scaler scaler;
    scaler.resize(size.width, size.height, 1 << 14);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height));
    scaler.scale(picture.data(), 0, size.height - 1, out.data(), size.width);
    const platform::Prescale f = platform::prescale_for({0, 0, size.width, size.height}, 1 << 14);
    int worst = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t want = reference_pixel(picture, x, y, size.width, size.height, f.x_factor, f.y_factor);
        const std::uint32_t got = out[static_cast<std::size_t>(y * size.width + x)];
        for (int shift = 0; shift < 24; shift += 8)
          worst = std::max(
              worst, std::abs(static_cast<int>((want >> shift) & 0xFF) - static_cast<int>((got >> shift) & 0xFF)));
      }
    EXPECT_LE(worst, 2) << size.width << " x " << size.height;
  }
}

TEST(Scaler, WholeMultiplesAreExactCopiesOfEachPixel) {
  const std::vector<std::uint32_t> picture = checker_picture();
  Scaler scaler;
  scaler.resize(960, 600, 1 << 14);
  std::vector<std::uint32_t> out(960 * 600);
  scaler.scale(picture.data(), 0, 599, out.data(), 960);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 960; ++x)
      ASSERT_EQ(out[static_cast<std::size_t>(y * 960 + x)], picture[(y / 3) * platform::kScreenWidthPx + x / 3])
          << x << ", " << y;
}

TEST(Scaler, AFewChangedRowsRedrawOnlyTheOutputRowsThatShowThem) {
  std::vector<std::uint32_t> picture = checker_picture();
  Scaler scaler;
  scaler.resize(960, 720, 1 << 14);
  std::vector<std::uint32_t> whole(960 * 720), part(960 * 720, 0x12345678u);
  for (int y = 14; y < 28; ++y) picture[y * platform::kScreenWidthPx + 40] = 0xFF00FF00u;
  scaler.scale(picture.data(), 0, 719, whole.data(), 960);
  int first = 0, last = 0;
  scaler.output_rows(14, 27, first, last);
  EXPECT_LE(first, 14 * 720 / 200);
  EXPECT_GE(first, 14 * 720 / 200 - 1);
  EXPECT_GE(last, 28 * 720 / 200 - 1);
  EXPECT_LE(last, 28 * 720 / 200);
  scaler.scale(picture.data(), first, last, part.data(), 960);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 960; x += 7) {
      const std::uint32_t got = part[static_cast<std::size_t>(y * 960 + x)];
      if (y < first || y > last)
        ASSERT_EQ(got, 0x12345678u) << "row " << y << " was written";
      else
        ASSERT_EQ(got, whole[static_cast<std::size_t>(y * 960 + x)]) << x << ", " << y;
    }
  // A change that a single output row shows redraws that row.
  std::vector<std::uint32_t> one(960 * 720, 0x12345678u);
  scaler.scale(picture.data(), first, first, one.data(), 960);
  for (int x = 0; x < 960; ++x)
    ASSERT_EQ(one[static_cast<std::size_t>(first * 960 + x)], whole[static_cast<std::size_t>(first * 960 + x)]) << x;
}

TEST(Blend, MixesEachChannelByWeight) {
  EXPECT_EQ(platform::blend(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(platform::blend(0xFF000000u, 0xFFFFFFFFu, 256), 0xFFFFFFFFu);
  EXPECT_EQ(platform::blend(0xFF204060u, 0xFF6080A0u, 128), 0xFF406080u);
}

} // namespace

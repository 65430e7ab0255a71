// When settled pictures reach the window, and the CPU scale that takes
// them there: timelines without a clock, pictures against a reference.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "platform/presentation.h"

namespace {

using platform::PresentationClock;
using platform::Scaler;

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kRefresh60Hz = 1'000'000'000 / 60;

// A roll's slide: a picture settled every step_ms, each wait ending at the
// next step; a presentation of cost_ms is made whenever the clock allows
// one that ends before the deadline. Returns the steps whose picture
// reached the window, and whether any presentation overran its wait.
struct Outcome {
  int steps_shown = 0;
  bool overran = false;
};
Outcome slide(int steps, std::uint64_t step_ms, std::uint64_t cost_ms) {
  PresentationClock clock(kRefresh60Hz);
  clock.record(0, 20 * kMs); // the first presentation, at the mode switch
  Outcome outcome;
  for (int k = 0; k < steps; ++k) {
    const std::uint64_t settled = 100 * kMs + k * step_ms * kMs;
    const std::uint64_t deadline = settled + step_ms * kMs;
    const std::uint64_t at = clock.wake_ns(settled, deadline);
    if (at == 0) continue;
    clock.record(at, cost_ms * kMs);
    if (at + cost_ms * kMs > deadline) outcome.overran = true;
    ++outcome.steps_shown;
  }
  return outcome;
}

struct SlideCase {
  const char* what;
  std::uint64_t step_ms, cost_ms;
  int at_least, at_most;
};

TEST(PresentationClock, SlideStepsReachTheWindowAtTheRefreshRateWithoutOverrunningAWait) {
  const SlideCase kCases[] = {
      // 120 slide steps of 15 ms at 60 Hz: 1 800 ms hold 108 refreshes.
      {"CPU scale into the window surface, 2 ms", 15, 2, 100, 110},
      {"a GPU, under a millisecond", 15, 0, 100, 110},
      {"software OpenGL, 12 ms: only steps with room", 15, 12, 0, 60},
      {"shake frames of 40 ms: every one", 40, 2, 120, 120},
  };
  for (const SlideCase& c : kCases) {
    const Outcome o = slide(120, c.step_ms, c.cost_ms);
    EXPECT_GE(o.steps_shown, c.at_least) << c.what;
    EXPECT_LE(o.steps_shown, c.at_most) << c.what;
    EXPECT_FALSE(o.overran) << c.what;
  }
}

TEST(PresentationClock, WakesForTheNextRefreshOnlyWhenThePresentationFits) {
  PresentationClock clock(kRefresh60Hz);
  EXPECT_EQ(clock.next_ns(), 0u) << "nothing presented yet: at once";
  EXPECT_EQ(clock.wake_ns(5 * kMs, 40 * kMs), 5 * kMs);
  clock.record(10 * kMs, 30 * kMs); // the first: its cost is not counted
  EXPECT_EQ(clock.cost_ns(), 0u);
  clock.record(30 * kMs, 4 * kMs);
  EXPECT_EQ(clock.cost_ns(), 4 * kMs);
  const std::uint64_t next = 30 * kMs + kRefresh60Hz;
  EXPECT_EQ(clock.next_ns(), next);
  // At 4 ms a presentation needs 4 + 2 + 1 ms before the deadline.
  EXPECT_EQ(clock.wake_ns(35 * kMs, next + 7 * kMs), next);
  EXPECT_EQ(clock.wake_ns(35 * kMs, next + 7 * kMs - 1), 0u);
  EXPECT_EQ(clock.wake_ns(next + kMs, next + 20 * kMs), next + kMs) << "overdue: now";
  // The estimate follows costs down as well as up.
  for (int i = 0; i < 20; ++i) clock.record(100 * kMs * (i + 1), 1 * kMs);
  EXPECT_LT(clock.cost_ns(), 2 * kMs);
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
}

TEST(Blend, MixesEachChannelByWeight) {
  EXPECT_EQ(platform::blend(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(platform::blend(0xFF000000u, 0xFFFFFFFFu, 256), 0xFFFFFFFFu);
  EXPECT_EQ(platform::blend(0xFF204060u, 0xFF6080A0u, 128), 0xFF406080u);
}

} // namespace

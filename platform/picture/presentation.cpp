// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/presentation.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace platform {

std::uint64_t PresentationClock::cost_ns(std::uint64_t pixels) const {
  static_assert(kSamples == 3, "the estimate is the median of three");
  const std::uint64_t* r = ns_per_kilopixel_.data();
  std::uint64_t rate = 0;
  if (samples_ == 1) rate = r[0];
  // Of two, the cheaper: one of them may be a spike.
  if (samples_ == 2) rate = std::min(r[0], r[1]);
  if (samples_ == 3) rate = std::max(std::min(r[0], r[1]), std::min(std::max(r[0], r[1]), r[2]));
  return rate * pixels / 1000;
}

void PresentationClock::record(std::uint64_t start_ns, std::uint64_t took_ns, std::uint64_t pixels) {
  if (presented_ && pixels > 0) {
    for (std::size_t i = kSamples - 1; i > 0; --i) ns_per_kilopixel_[i] = ns_per_kilopixel_[i - 1];
    ns_per_kilopixel_[0] = took_ns * 1000 / pixels;
    if (samples_ < kSamples) ++samples_;
  }
  // The refreshes keep their beat: a presentation a little early, or late
  // by less than half a refresh (the system woke the wait late), does not
  // move the next one.
  const std::uint64_t slot = next_ns();
  const bool on_beat = presented_ && !beat_free_ && start_ns + early_ns() >= slot && start_ns < slot + refresh_ns_ / 2;
  presented_ = true;
  beat_free_ = false;
  last_ns_ = on_beat ? slot : start_ns;
  pending_ = false;
}

ScaleAxis scale_axis(int source_px, int output_px, int prescale_factor) {
  ScaleAxis axis;
  if (source_px <= 0 || output_px <= 0) return axis;
  const std::int64_t texels = std::int64_t{source_px} * std::max(1, prescale_factor);
  axis.source.resize(static_cast<std::size_t>(output_px));
  axis.weight.resize(static_cast<std::size_t>(output_px));
  for (int i = 0; i < output_px; ++i) {
    // The centre of output pixel i on the prescaled texels, in 1/256ths,
    // minus half a texel: what linear filtering samples between.
    const std::int64_t u = (2 * std::int64_t{i} + 1) * texels * 256 / (2 * std::int64_t{output_px}) - 128;
    const std::int64_t t0 = std::clamp<std::int64_t>(u >> 8, 0, texels - 1);
    const std::int64_t t1 = std::min<std::int64_t>(u < 0 ? 0 : t0 + 1, texels - 1);
    const std::int64_t s0 = t0 / std::max(1, prescale_factor);
    const std::int64_t s1 = t1 / std::max(1, prescale_factor);
    axis.source[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(s0);
    axis.weight[static_cast<std::size_t>(i)] = s1 == s0 ? 0 : static_cast<std::uint16_t>(u & 0xFF);
  }
  return axis;
}

void Scaler::resize(int width_px, int height_px, int max_texture_px) {
  if (width_px == this->width_px() && height_px == this->height_px()) return;
  const Prescale factors = prescale_for({0, 0, width_px, height_px}, max_texture_px);
  columns_ = scale_axis(kScreenWidthPx, width_px, factors.x_factor);
  rows_ = scale_axis(kScreenHeightPx, height_px, factors.y_factor);
  scaled_rows_.assign(static_cast<std::size_t>(std::max(0, width_px)) * kScreenHeightPx, 0);
}

void Scaler::output_rows(int first_source, int last_source, int& first_row, int& last_row) const {
  first_row = height_px();
  last_row = -1;
  for (int row = 0; row < height_px(); ++row) {
    const int s = rows_.source[static_cast<std::size_t>(row)];
    const int s_last = rows_.weight[static_cast<std::size_t>(row)] ? s + 1 : s;
    if (s_last < first_source || s > last_source) continue;
    first_row = std::min(first_row, row);
    last_row = row;
  }
}

void Scaler::scale(const std::uint32_t* picture, int first_row, int last_row, std::uint32_t* out, int pitch_px) {
  const int width = width_px();
  if (width == 0 || first_row > last_row) return;
  // Each source row that the output rows need, scaled across once.
  const int first_source = rows_.source[static_cast<std::size_t>(first_row)];
  const int last_source = std::min(kScreenHeightPx - 1, rows_.source[static_cast<std::size_t>(last_row)] + 1);
  for (int s = first_source; s <= last_source; ++s) {
    const std::uint32_t* src = picture + s * kScreenWidthPx;
    std::uint32_t* dst = &scaled_rows_[static_cast<std::size_t>(s) * static_cast<std::size_t>(width)];
    for (int x = 0; x < width; ++x) {
      const int a = columns_.source[static_cast<std::size_t>(x)];
      const std::uint32_t w = columns_.weight[static_cast<std::size_t>(x)];
      dst[x] = w == 0 ? src[a] : blend(src[a], src[a + 1], w);
    }
  }
  for (int row = first_row; row <= last_row; ++row) {
    const int s = rows_.source[static_cast<std::size_t>(row)];
    const std::uint32_t w = rows_.weight[static_cast<std::size_t>(row)];
    const std::uint32_t* upper = &scaled_rows_[static_cast<std::size_t>(s) * static_cast<std::size_t>(width)];
    std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(row) * pitch_px;
    if (w == 0) {
      std::memcpy(dst, upper, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* lower = upper + width;
    for (int x = 0; x < width; ++x) dst[x] = blend(upper[x], lower[x], w);
  }
}

} // namespace platform

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the window shows a new picture, and how the 320 x 200 picture is
// scaled into it on the CPU. Pure: no SDL, no clock of its own.
//
// The program draws straight into the framebuffer; a picture reaches the
// window only once the program has settled on it, that is when it starts
// to wait (a delay, a key wait, a mouse poll that finds nothing new). So no
// presentation catches the screen between the hand's hide and its show.
// A settled picture is presented once per display refresh on average, at
// once when the refresh allows, otherwise when it does, provided that the
// presentation ends before the wait's deadline, by what presenting that
// many pixels has lately cost. A picture that has waited a whole refresh
// is presented even when that makes the wait end late by its cost: the
// program's waits are deadline-based and make the time up, and no costly
// picture can keep every later one from the window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture/viewport.h"

namespace platform {

class PresentationClock {
public:
  explicit PresentationClock(std::uint64_t refresh_interval_ns) : refresh_ns_(refresh_interval_ns) {}

  void set_refresh_interval(std::uint64_t refresh_interval_ns) { refresh_ns_ = refresh_interval_ns; }
  std::uint64_t refresh_interval_ns() const { return refresh_ns_; }
  // The time of the next presentation: a refresh after the last one, or
  // after the refresh that one was due at. A wait that starts a little
  // before it presents at once (`early_ns`), rather than sleep to it: the
  // system wakes a wait's end precisely, a sleep in the middle of a wait
  // not always.
  std::uint64_t next_ns() const { return presented_ && !beat_free_ ? last_ns_ + refresh_ns_ : 0; }
  // The last presentation sets no beat: the next picture is presented as
  // soon as it is settled (after the mode switch's black screen, which the
  // window system has shown already; the game's own first picture must not
  // wait a refresh for it).
  void free_the_beat() { beat_free_ = true; }
  std::uint64_t early_ns() const { return refresh_ns_ / 4; }

  // The window shows something other than the settled picture since
  // `now_ns`; a picture settled later does not restart the wait.
  void mark_pending(std::uint64_t now_ns) {
    if (pending_) return;
    pending_ = true;
    pending_since_ns_ = now_ns;
  }
  // The window shows the settled picture after all.
  void clear_pending() { pending_ = false; }
  bool pending() const { return pending_; }
  // When the pending picture will have waited a whole refresh (0: none is).
  std::uint64_t overdue_ns() const {
    if (!pending_) return 0;
    const std::uint64_t at = pending_since_ns_ + refresh_ns_;
    return at > next_ns() ? at : next_ns();
  }

  // What a presentation of `pixels` output pixels costs, by the last few.
  std::uint64_t cost_ns(std::uint64_t pixels) const;
  // Whether a presentation of `pixels` started at `at_ns` ends in time for
  // a wait that ends at `deadline_ns`.
  bool fits(std::uint64_t at_ns, std::uint64_t deadline_ns, std::uint64_t pixels) const {
    const std::uint64_t cost = cost_ns(pixels);
    return at_ns + cost + cost / 2 + kMarginNs <= deadline_ns;
  }
  // Whether to present the pending picture of `pixels` now, in a wait that
  // ends at `deadline_ns` (0: a wait without a deadline).
  bool due(std::uint64_t now_ns, std::uint64_t deadline_ns, std::uint64_t pixels) const {
    if (now_ns + early_ns() < next_ns()) return false;
    if (deadline_ns == 0 || fits(now_ns, deadline_ns, pixels)) return true;
    return pending_ && now_ns >= overdue_ns();
  }
  // When a wait that ends at `deadline_ns` should wake to present a picture
  // of `pixels`, or 0 when it should not.
  std::uint64_t wake_ns(std::uint64_t now_ns, std::uint64_t deadline_ns, std::uint64_t pixels) const {
    const std::uint64_t at = next_ns() > now_ns ? next_ns() : now_ns;
    if (fits(at, deadline_ns, pixels)) return at;
    const std::uint64_t overdue = overdue_ns();
    if (overdue == 0 || overdue >= deadline_ns) return 0;
    return overdue > at ? overdue : at;
  }

  // A presentation of `pixels` that started at `start_ns` and took
  // `took_ns`. The very first one (it sets up the display's buffers) does
  // not say what later ones cost.
  void record(std::uint64_t start_ns, std::uint64_t took_ns, std::uint64_t pixels);

private:
  static constexpr std::uint64_t kMarginNs = 1'000'000;
  std::uint64_t refresh_ns_;
  std::uint64_t last_ns_ = 0;
  bool presented_ = false;
  bool beat_free_ = false;
  bool pending_ = false;
  std::uint64_t pending_since_ns_ = 0;
  // The cost per thousand pixels of the last few presentations, newest
  // first: their median is the estimate, so that one spike (the first
  // picture after a resize, a texture's first upload, a late-woken
  // thread) neither blocks the pictures after it nor is forgotten when
  // costs stay high.
  static constexpr std::size_t kSamples = 3;
  std::array<std::uint64_t, kSamples> ns_per_kilopixel_{};
  std::size_t samples_ = 0;
};

// One axis of the scale: for each output pixel, the source pixel and the
// weight (0-256) of the next one. It reproduces a whole-number
// nearest-neighbour prescale followed by one linear scale: inside a source
// pixel the output is that pixel's colour; only at a boundary does one
// output pixel blend the two neighbours.
struct ScaleAxis {
  std::vector<std::uint16_t> source;
  std::vector<std::uint16_t> weight;
};
ScaleAxis scale_axis(int source_px, int output_px, int prescale_factor);

// Scales a picture of 320 x 200 colours (0xAARRGGBB) into an image
// rectangle of `columns` x `rows`, writing output rows first_row to
// last_row (inclusive) at `out` (the rectangle's top-left pixel), `pitch_px`
// pixels apart. Blends per channel.
class Scaler {
public:
  void resize(int width_px, int height_px, int max_texture_px);
  int width_px() const { return static_cast<int>(columns_.source.size()); }
  int height_px() const { return static_cast<int>(rows_.source.size()); }
  // The output rows that show source rows first_source to last_source.
  void output_rows(int first_source, int last_source, int& first_row, int& last_row) const;
  void scale(const std::uint32_t* picture, int first_row, int last_row, std::uint32_t* out, int pitch_px);

private:
  ScaleAxis columns_;
  ScaleAxis rows_;
  std::vector<std::uint32_t> scaled_rows_; // each source row, scaled across
};

// Two colours mixed, `weight` (0-256) of the second.
constexpr std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

} // namespace platform

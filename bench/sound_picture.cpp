// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How far each sound of a roll starts from the picture it belongs to,
// seen and heard from outside the game: watches three parts of the game's
// window (the cup's left end, the dice row, a column of the score sheet)
// as fast as the X server hands them out, while it reads what the audio
// device put out, and pairs each rattle step with its frame of the cup,
// each knock with its die's arrival in its slot, each score beep with its
// number on the sheet.
//
//   bench_sound_picture --disk FIFO|--capture [--events] --for MS
//                       --cup X Y W H --row X Y W H --box X Y W H WINDOW
//
// It watches for MS, or until SIGTERM. The rectangles are in window pixels. The sound is 48 000 samples a
// second, signed 16 bits, mono:
//   --disk FIFO  what SDL's disk driver writes to FIFO (SDL_DISKAUDIOFILE).
//                The driver hands each period of 240 samples to its file
//                as it takes it from the queue, and the C library passes
//                the file on in blocks of 4096 bytes, each when a period
//                overflows it: a block read alone dates that period, and
//                the periods between follow at the driver's own pace
//                (measured from the blocks). A sample's time is its
//                period's plus its place in the period.
//   --capture    a capture on standard input (parec of a null sink's
//                monitor): a sample's time is its block's arrival less the
//                samples after it in the block.
// --events also writes what was seen and heard to standard error: each
// stretch of sound (first sample, length, sign changes, time), each change
// of the cup and the row, each die's arrival and each knock.
// A sound starts at its first sample that is not silent after 2 ms or
// more of silence. A rattle step is a stretch among eight or more that
// begin 40 ms apart, its picture the frame of the cup drawn 10 ms before
// its first tone (the step opens with 10 ms of silence); a knock is a
// stretch of 30 ms on its own, its picture the last step of its die's
// slide (after which the row rests while the die knocks); a beep is a
// stretch of 20 ms at a low pitch, its picture the first change of the
// sheet's column after the roll. The offset is the sound's start less the
// picture's first sight: positive when the sound comes late.
//
// Prints one line a sound ("rattle|knock|beep OFFSET_MS") and then
//   rattle_steps=N knocks=N beeps=N unpaired=N
//   median_ms=, worst_ms= (the largest offset either way), and the same
//   per kind; grabs_per_s=, period_ms= (the disk driver's pace)
// Exit code 0, 2 for bad arguments, no display or no sound.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/shm_image.h"

namespace {

constexpr double kRate = 48'000;
constexpr std::size_t kPeriodSamples = 240;
constexpr std::size_t kBlockBytes = 4096;
constexpr std::size_t kGapSamples = 96;       // 2 ms of silence parts two sounds
constexpr double kRattleStepMs = 40;          // a rattle step starts every 40 ms
constexpr double kRattleSilenceMs = 10;       // and opens with 10 ms of silence
constexpr std::size_t kLeastRattle = 8;       // stretches 40 ms apart make a rattle
constexpr double kKnockMs = 30, kBeepMs = 20; // the lengths of a knock and a beep
constexpr int kLowPitchSignChanges = 20;      // a beep's 200 Hz over 20 ms: 8
constexpr double kRestMs = 25;                // the row rests this long after a die lands (a slide step: 15-20)
constexpr double kSlideGapMs = 100;           // a slide's pictures come closer than this (some may be lost)

// SIGTERM ends the watch early.
volatile std::sig_atomic_t ended = 0;
void end_watch(int) { ended = 1; }

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "bench_sound_picture: %s\nusage: bench_sound_picture --disk FIFO|--capture [--events] --for MS "
               "--cup X Y W H --row X Y W H --box X Y W H WINDOW\n",
               why);
  std::exit(2);
}

long number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || value < 0) usage("expected a number");
  return value;
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// What the sound reader saw: the samples, and when each read ended where.
struct Heard {
  std::mutex lock;
  std::vector<std::int16_t> samples;
  std::vector<std::uint8_t> odd; // a byte of a sample split between reads
  struct Read {
    std::size_t end_byte;
    std::size_t bytes;
    double at_ms;
  };
  std::vector<Read> reads;
};

void read_sound(int fd, Heard& heard, const std::atomic<bool>& stop) {
  std::vector<std::uint8_t> buffer(1 << 16);
  std::size_t total = 0;
  while (!stop) {
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    const double at = now_ms();
    if (got <= 0) break;
    const std::lock_guard<std::mutex> guard(heard.lock);
    heard.odd.insert(heard.odd.end(), buffer.begin(), buffer.begin() + got);
    const std::size_t whole = heard.odd.size() / 2 * 2;
    const std::size_t first = heard.samples.size();
    heard.samples.resize(first + whole / 2);
    std::memcpy(heard.samples.data() + first, heard.odd.data(), whole);
    heard.odd.erase(heard.odd.begin(), heard.odd.begin() + static_cast<std::ptrdiff_t>(whole));
    total += static_cast<std::size_t>(got);
    heard.reads.push_back({total, static_cast<std::size_t>(got), at});
  }
}

// One part of the window, read through shared memory; the times at which
// it changed.
class Part {
public:
  Part(Display* display, Window window, const XWindowAttributes& attributes, const Rect& rect)
      : window_(window), rect_(rect), shm_(display, attributes, rect.width, rect.height) {
    if (!shm_.ready()) usage("no shared memory images");
  }

  void look() {
    const double at = now_ms(); // the server reads the window when it takes the request
    if (!shm_.read(window_, rect_.x, rect_.y)) return;
    const XImage* image = shm_.image();
    std::uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->data);
    const std::size_t size = static_cast<std::size_t>(image->bytes_per_line) * image->height;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    if (looked_ && hash != hash_) changes.push_back(at);
    looked_ = true;
    hash_ = hash;
  }

  std::vector<double> changes;

private:
  Window window_;
  Rect rect_;
  ShmImage shm_;
  bool looked_ = false;
  std::uint64_t hash_ = 0;
};

struct Stretch {
  std::size_t first = 0, end = 0;
  int sign_changes = 0;
  double at_ms = 0; // when its first sample came out
};

std::vector<Stretch> stretches_of_sound(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> stretches;
  int last_sign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (stretches.empty() || i - stretches.back().end > kGapSamples) {
      stretches.push_back({i, i + 1, 0, 0});
    } else {
      if (sign != last_sign) ++stretches.back().sign_changes;
      stretches.back().end = i + 1;
    }
    last_sign = sign;
  }
  return stretches;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[(values.size() - 1) / 2];
}

// The disk driver's clock: blocks read alone date the period that
// overflowed them; the periods between follow at the driver's pace.
class DiskClock {
public:
  explicit DiskClock(const std::vector<Heard::Read>& reads) {
    for (const Heard::Read& r : reads)
      if (r.bytes == kBlockBytes && r.end_byte % kBlockBytes == 0)
        dated_.push_back({r.end_byte / 2 / kPeriodSamples, r.at_ms});
    // The pace: the median of the gaps per period between dated blocks
    // close together (a device asleep between two makes its gap long).
    std::vector<double> paces;
    for (std::size_t i = 1; i < dated_.size(); ++i) {
      const std::size_t periods = dated_[i].period - dated_[i - 1].period;
      if (periods > 0 && periods <= 20)
        paces.push_back((dated_[i].at_ms - dated_[i - 1].at_ms) / static_cast<double>(periods));
    }
    period_ms_ = paces.empty() ? 1000.0 * kPeriodSamples / kRate : median(paces);
  }
  double period_ms() const { return period_ms_; }
  // When sample k came out, from the first dated period at or after its own.
  double at_ms(std::size_t k) const {
    const std::size_t period = k / kPeriodSamples;
    const auto next = std::lower_bound(dated_.begin(), dated_.end(), period,
                                       [](const Dated& d, std::size_t p) { return d.period < p; });
    if (next == dated_.end()) return -1;
    return next->at_ms - static_cast<double>(next->period - period) * period_ms_ +
           1000.0 * static_cast<double>(k % kPeriodSamples) / kRate;
  }

private:
  struct Dated {
    std::size_t period;
    double at_ms;
  };
  std::vector<Dated> dated_;
  double period_ms_ = 5;
};

// A capture's clock: a sample came out as its read ended, less the
// samples after it in that read.
double capture_at_ms(const std::vector<Heard::Read>& reads, std::size_t k) {
  const auto read = std::upper_bound(reads.begin(), reads.end(), 2 * k,
                                     [](std::size_t byte, const Heard::Read& r) { return byte < r.end_byte; });
  if (read == reads.end()) return -1;
  const std::size_t end_sample = read->end_byte / 2;
  return read->at_ms - 1000.0 * static_cast<double>(end_sample - k) / kRate;
}

// Changes of a part grouped into bursts: changes within `gap_ms` of the last.
std::vector<std::vector<double>> bursts(const std::vector<double>& changes, double gap_ms) {
  std::vector<std::vector<double>> out;
  for (double t : changes) {
    if (out.empty() || t - out.back().back() > gap_ms) out.emplace_back();
    out.back().push_back(t);
  }
  return out;
}

struct Offsets {
  std::vector<double> rattle, knock, beep;
  int unpaired = 0;
};

void report(const char* name, const std::vector<double>& offsets) {
  double worst = 0;
  for (double o : offsets) worst = std::max(worst, std::fabs(o));
  std::printf("%s_median_ms=%.1f\n%s_worst_ms=%.1f\n", name, median(offsets), name, worst);
}

} // namespace

int main(int argc, char** argv) {
  std::string fifo;
  bool capture = false, events = false;
  long for_ms = 0;
  Rect cup, row, box;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage("an option lacks its value");
      return argv[++i];
    };
    const auto rect = [&](Rect& r) {
      r.x = static_cast<int>(number(value()));
      r.y = static_cast<int>(number(value()));
      r.width = static_cast<int>(number(value()));
      r.height = static_cast<int>(number(value()));
    };
    if (arg == "--disk")
      fifo = value();
    else if (arg == "--capture")
      capture = true;
    else if (arg == "--events")
      events = true;
    else if (arg == "--for")
      for_ms = number(value());
    else if (arg == "--cup")
      rect(cup);
    else if (arg == "--row")
      rect(row);
    else if (arg == "--box")
      rect(box);
    else if (!arg.empty() && arg[0] == '-')
      usage("unknown option");
    else
      positional.push_back(argv[i]);
  }
  if (positional.size() != 1 || fifo.empty() == !capture || for_ms <= 0 || cup.width <= 0 || row.width <= 0 ||
      box.width <= 0)
    usage("expected one sound, --for, the three parts and WINDOW");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || !XShmQueryExtension(display)) usage("no display with shared memory");
  const auto window = static_cast<Window>(number(positional[0]));

  // The sound: the disk driver's FIFO (opened before the game opens it,
  // which waits for a reader), or the capture on standard input.
  int fd = 0;
  if (!fifo.empty()) {
    fd = open(fifo.c_str(), O_RDONLY);
    if (fd < 0) usage("cannot open the FIFO");
  }
  std::signal(SIGTERM, end_watch);
  Heard heard;
  std::atomic<bool> stop{false};
  std::thread reader(read_sound, fd, std::ref(heard), std::cref(stop));

  long grabs = 0;
  std::vector<double> cup_changes, row_changes, box_changes;
  {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) usage("no such window");
    Part cup_part(display, window, attributes, cup), row_part(display, window, attributes, row),
        box_part(display, window, attributes, box);
    const double start = now_ms();
    while (ended == 0 && now_ms() - start < static_cast<double>(for_ms)) {
      cup_part.look();
      row_part.look();
      box_part.look();
      ++grabs;
    }
    cup_changes = cup_part.changes;
    row_changes = row_part.changes;
    box_changes = box_part.changes;
    std::printf("grabs_per_s=%.0f\n", static_cast<double>(grabs) * 1000.0 / (now_ms() - start));
  }
  stop = true;
  // The reader may wait for more: the disk driver writes on, the capture
  // too; its thread is not waited for.
  reader.detach();
  std::vector<std::int16_t> samples;
  std::vector<Heard::Read> reads;
  {
    const std::lock_guard<std::mutex> guard(heard.lock);
    samples = heard.samples;
    reads = heard.reads;
  }
  if (samples.empty()) {
    std::fprintf(stderr, "bench_sound_picture: no sound came\n");
    return 2;
  }
  const DiskClock disk(reads);
  if (!fifo.empty()) std::printf("period_ms=%.3f\n", disk.period_ms());
  std::vector<Stretch> stretches = stretches_of_sound(samples);
  for (Stretch& s : stretches) s.at_ms = fifo.empty() ? capture_at_ms(reads, s.first) : disk.at_ms(s.first);

  // The rattles: clusters of stretches 40 ms apart.
  std::vector<std::vector<Stretch>> rattles;
  std::vector<Stretch> knocks, beeps;
  for (std::size_t i = 0; i < stretches.size();) {
    std::size_t j = i + 1;
    while (j < stretches.size() &&
           std::fabs(static_cast<double>(stretches[j].first - stretches[j - 1].first) / kRate * 1000 - kRattleStepMs) <
               1)
      ++j;
    if (j - i >= kLeastRattle) {
      rattles.emplace_back(stretches.begin() + static_cast<std::ptrdiff_t>(i),
                           stretches.begin() + static_cast<std::ptrdiff_t>(j));
    } else {
      for (std::size_t k = i; k < j; ++k) {
        const double length_ms = static_cast<double>(stretches[k].end - stretches[k].first) / kRate * 1000;
        if (std::fabs(length_ms - kKnockMs) < 1) knocks.push_back(stretches[k]);
        if (std::fabs(length_ms - kBeepMs) < 1 && stretches[k].sign_changes < kLowPitchSignChanges)
          beeps.push_back(stretches[k]);
      }
    }
    i = j;
  }

  Offsets offsets;
  const auto pair = [&](const char* kind, const Stretch& sound, double picture_ms, double designed_ms,
                        std::vector<double>& into) {
    if (sound.at_ms < 0) {
      ++offsets.unpaired;
      return;
    }
    const double offset = sound.at_ms - picture_ms - designed_ms;
    into.push_back(offset);
    std::printf("%s %.1f\n", kind, offset);
  };
  // Each shake's frames (the changes of the cup's left end, 40 ms apart)
  // with the rattle that came nearest.
  const std::vector<std::vector<double>> shakes = bursts(cup_changes, 2 * kRattleStepMs);
  for (const std::vector<double>& shake : shakes) {
    const std::vector<Stretch>* best = nullptr;
    for (const std::vector<Stretch>& rattle : rattles)
      if (best == nullptr ||
          std::fabs(rattle.front().at_ms - shake.front()) < std::fabs(best->front().at_ms - shake.front()))
        best = &rattle;
    if (best == nullptr || shake.size() != best->size() || std::fabs(best->front().at_ms - shake.front()) > 200) {
      offsets.unpaired += static_cast<int>(shake.size());
      continue;
    }
    for (std::size_t k = 0; k < shake.size(); ++k)
      pair("rattle", (*best)[k], shake[k], kRattleSilenceMs, offsets.rattle);
  }
  // The dice's arrivals: changes of the row after which it rests while the
  // die knocks, each with the knock that came nearest after the last slide
  // step before it.
  std::vector<double> arrivals;
  for (std::size_t i = 0; i < row_changes.size(); ++i) {
    const bool rests = i + 1 == row_changes.size() || row_changes[i + 1] - row_changes[i] >= kRestMs;
    const bool slid = i > 0 && row_changes[i] - row_changes[i - 1] < kSlideGapMs; // not the dice vanishing
    if (rests && slid) arrivals.push_back(row_changes[i]);
  }
  if (events) {
    for (const Stretch& st : stretches)
      std::fprintf(stderr, "stretch %zu %zu %d %.1f\n", st.first, st.end - st.first, st.sign_changes, st.at_ms);
    for (double a : cup_changes) std::fprintf(stderr, "cup %.1f\n", a);
    for (double a : arrivals) std::fprintf(stderr, "arrival %.1f\n", a);
    for (double a : row_changes) std::fprintf(stderr, "row %.1f\n", a);
    for (const Stretch& k : knocks) std::fprintf(stderr, "knock %.1f at sample %zu\n", k.at_ms, k.first);
  }
  for (const Stretch& knock : knocks) {
    double best = -1;
    for (double a : arrivals)
      if (best < 0 || std::fabs(knock.at_ms - a) < std::fabs(knock.at_ms - best)) best = a;
    if (best < 0 || std::fabs(knock.at_ms - best) > 100) {
      ++offsets.unpaired;
      continue;
    }
    pair("knock", knock, best, 0, offsets.knock);
  }
  // Each beep with the first change of the column before it or soon after.
  for (const Stretch& beep : beeps) {
    double best = -1;
    for (double b : box_changes)
      if (best < 0 || std::fabs(beep.at_ms - b) < std::fabs(beep.at_ms - best)) best = b;
    if (best < 0 || std::fabs(beep.at_ms - best) > 100) {
      ++offsets.unpaired;
      continue;
    }
    pair("beep", beep, best, 0, offsets.beep);
  }
  std::vector<double> all = offsets.rattle;
  all.insert(all.end(), offsets.knock.begin(), offsets.knock.end());
  all.insert(all.end(), offsets.beep.begin(), offsets.beep.end());
  std::printf("rattle_steps=%zu\nknocks=%zu\nbeeps=%zu\nunpaired=%d\n", offsets.rattle.size(), offsets.knock.size(),
              offsets.beep.size(), offsets.unpaired);
  report("all", all);
  report("rattle", offsets.rattle);
  report("knock", offsets.knock);
  report("beep", offsets.beep);
  XCloseDisplay(display);
  std::fflush(stdout);
  std::_Exit(all.empty() ? 2 : 0); // the reader's thread may still wait in its read
}

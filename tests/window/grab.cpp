// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Watches a rectangle of an X window as fast as the X server hands it out,
// to judge from outside what a player's eye could have seen: how many
// different pictures reached the window, when they changed, and whether
// any of them looked like a given picture.
//
//   window_grab [options] WINDOW X Y WIDTH HEIGHT
//
// WINDOW is an X window id (decimal or 0x hex); the rectangle is in the
// window's pixels. Options:
//   --for MS           keep grabbing this long (default: a single grab)
//   --until-quiet MS   stop once the picture has not changed for MS after
//                      its first change (--for still bounds the whole run)
//   --reference FILE   a picture of the rectangle (a PPM as --save writes
//                      it): count the grabs that show exactly that picture
//   --save FILE        write the last grab as a PPM
//   --frames DIR       write each new picture as DIR/NNNNN.ppm, and the ms
//                      at which it was first seen as a line of DIR/times.txt
//   --part X Y W H     also count the changes of this part of the rectangle
//                      (window pixels), as part1_* figures; a second --part
//                      gives part2_*, and so on
//   --cpu-of PID       also read that process's CPU time (utime + stime of
//                      /proc/PID/stat) at the start and at every change
//   --every N          look at every Nth pixel of every Nth row only (a
//                      large window's rectangle is millions of pixels, and
//                      the game's smallest change is many pixels wide); the
//                      pictures that --save and --frames write, and the
//                      --reference, are of those pixels
//
// Prints one "name=value" line per figure:
//   grabs              grabs made
//   pictures           pictures seen one after another (changes + 1)
//   changes            grabs that differed from the grab before
//   unique             different pictures among all grabs
//   first_change_ms    time of the first change after the start (-1: none)
//   last_change_ms     time of the last change (-1: none)
//   like_reference     grabs that showed the reference picture
//   like_reference_after_unlike   such grabs after one that did not
//   unlike_reference   grabs that did not show it
//   failed             grabs the X server refused (window gone or unmapped)
//   elapsed_ms         the length of the run
//   partN_pictures, partN_changes, partN_first_change_ms, partN_last_change_ms
//   partN_first_change_to_last_cpu_ms   the process's CPU time from the
//                      part's first change to the last change of the whole
//   cpu_ms             the process's CPU time from the start to the last change
//   cpu_between_changes_ms   ... from the first change to the last
// Exit code 0, or 2 for bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/window/shm_image.h"

namespace {

struct Options {
  Window window = 0;
  int x = 0, y = 0, width = 0, height = 0;
  long for_ms = 0;
  long until_quiet_ms = -1;
  std::string reference_path;
  std::string save_path;
  std::string frames_dir;
  struct Part {
    int x = 0, y = 0, width = 0, height = 0;
    // What the grabs showed of it.
    long changes = 0;
    double first_change_ms = -1, last_change_ms = -1;
    std::uint64_t previous_hash = 0;
    double cpu_at_first_change = -1;
  };
  std::vector<Part> parts;
  long cpu_pid = 0;
  int every = 1;
  // The size of a picture: the pixels looked at.
  int columns() const { return (width + every - 1) / every; }
  int rows() const { return (height + every - 1) / every; }
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "window_grab: %s\nusage: window_grab [--for MS] [--until-quiet MS] [--reference FILE] "
               "[--save FILE] [--frames DIR] [--part X Y W H]... [--cpu-of PID] [--every N] WINDOW X Y WIDTH HEIGHT\n",
               why);
  std::exit(2);
}

long number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || value < 0) usage("expected a number");
  return value;
}

Options parse(int argc, char** argv) {
  Options o;
  std::vector<const char*> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage("an option lacks its value");
      return argv[++i];
    };
    if (arg == "--for")
      o.for_ms = number(value());
    else if (arg == "--until-quiet")
      o.until_quiet_ms = number(value());
    else if (arg == "--reference")
      o.reference_path = value();
    else if (arg == "--save")
      o.save_path = value();
    else if (arg == "--frames")
      o.frames_dir = value();
    else if (arg == "--part") {
      Options::Part part;
      part.x = static_cast<int>(number(value()));
      part.y = static_cast<int>(number(value()));
      part.width = static_cast<int>(number(value()));
      part.height = static_cast<int>(number(value()));
      o.parts.push_back(part);
    } else if (arg == "--cpu-of")
      o.cpu_pid = number(value());
    else if (arg == "--every")
      o.every = static_cast<int>(std::max(1L, number(value())));
    else if (!arg.empty() && arg[0] == '-')
      usage("unknown option");
    else
      positional.push_back(argv[i]);
  }
  if (positional.size() != 5) usage("expected WINDOW X Y WIDTH HEIGHT");
  o.window = static_cast<Window>(number(positional[0]));
  o.x = static_cast<int>(number(positional[1]));
  o.y = static_cast<int>(number(positional[2]));
  o.width = static_cast<int>(number(positional[3]));
  o.height = static_cast<int>(number(positional[4]));
  if (o.width == 0 || o.height == 0) usage("the rectangle is empty");
  for (const Options::Part& p : o.parts)
    if (p.width == 0 || p.height == 0 || p.x < o.x || p.y < o.y || p.x + p.width > o.x + o.width ||
        p.y + p.height > o.y + o.height)
      usage("a part does not lie inside the rectangle");
  return o;
}

// A grab as 8-bit red, green, blue, row by row: the layout of a PPM.
using Picture = std::vector<std::uint8_t>;

std::uint64_t hash_of(const Picture& picture) {
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  for (const std::uint8_t byte : picture) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// The first sample at or after window offset `offset`.
int sample_at(int offset, int every) { return (offset + every - 1) / every; }

// The rows of a part of the picture, one after another.
std::uint64_t hash_of_part(const Picture& picture, const Options& o, const Options::Part& part) {
  std::uint64_t hash = 14695981039346656037ull;
  const int left = sample_at(part.x - o.x, o.every), right = sample_at(part.x - o.x + part.width, o.every);
  const int top = sample_at(part.y - o.y, o.every), bottom = sample_at(part.y - o.y + part.height, o.every);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* line = picture.data() + (static_cast<std::size_t>(row) * o.columns() + left) * 3;
    for (int i = 0; i < (right - left) * 3; ++i) hash = (hash ^ line[i]) * 1099511628211ull;
  }
  return hash;
}

// A process's user and system CPU time so far, in ms; -1 when unknown.
double cpu_ms_of(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const std::size_t name_end = stat.rfind(')'); // the name may hold spaces
  if (name_end == std::string::npos) return -1;
  // After the name: state (field 3) ... utime (14), stime (15).
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stod(field);
    if (number == 15) stime = std::stod(field);
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void write_ppm(const std::string& path, const Options& o, const Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << o.columns() << ' ' << o.rows() << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  if (!out) std::fprintf(stderr, "window_grab: cannot write %s\n", path.c_str());
}

// Reads a PPM written by write_ppm: "P6\nW H\n255\n" and the pixels.
Picture read_ppm(const std::string& path, const Options& o) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  if (!in || magic != "P6" || max != 255) usage("the reference is not a PPM written by --save");
  if (width != o.columns() || height != o.rows()) usage("the reference is not the size of the rectangle");
  Picture picture(std::istreambuf_iterator<char>(in), {});
  if (picture.size() != static_cast<std::size_t>(width) * height * 3) usage("the reference is cut short");
  return picture;
}

bool grab_failed = false;
int on_x_error(Display*, XErrorEvent*) {
  grab_failed = true;
  return 0;
}

// The bits of one colour channel in a pixel, as 0-255.
struct Channel {
  unsigned long mask;
  int shift = 0;
  unsigned long max = 0;
  explicit Channel(unsigned long m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    max = mask >> shift;
  }
  std::uint8_t of(unsigned long pixel) const {
    if (max == 0) return 0;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
  }
};

// The window's attributes, or the end of the run when there is no such window.
XWindowAttributes attributes_of(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) usage("no such window");
  return attributes;
}

class Grabber {
public:
  Grabber(Display* display, const Options& o)
      : display_(display), o_(o), shm_(display, attributes_of(display, o.window), o.width, o.height) {}

  // One grab into picture; false when the server refused it.
  bool grab(Picture& picture) {
    grab_failed = false;
    XImage* image = shm_.image();
    if (shm_.ready()) {
      if (!shm_.read(o_.window, o_.x, o_.y)) grab_failed = true;
      XSync(display_, False);
    } else {
      image = XGetImage(display_, o_.window, o_.x, o_.y, static_cast<unsigned>(o_.width),
                        static_cast<unsigned>(o_.height), AllPlanes, ZPixmap);
      XSync(display_, False);
      if (image == nullptr) grab_failed = true;
    }
    if (grab_failed) return false;
    convert(image, picture);
    if (image != shm_.image()) XDestroyImage(image);
    return true;
  }

private:
  void convert(XImage* image, Picture& picture) const {
    picture.resize(static_cast<std::size_t>(o_.columns()) * o_.rows() * 3);
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    std::uint8_t* out = picture.data();
    const bool plain32 = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                         image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    const int every = o_.every;
    for (int row = 0; row < o_.height; row += every) {
      if (plain32) { // the usual case, without a call per pixel
        const auto* in = reinterpret_cast<const std::uint8_t*>(image->data) + row * image->bytes_per_line;
        for (int column = 0; column < o_.width; column += every, in += 4 * every) {
          *out++ = in[2];
          *out++ = in[1];
          *out++ = in[0];
        }
        continue;
      }
      for (int column = 0; column < o_.width; column += every) {
        const unsigned long pixel = XGetPixel(image, column, row);
        *out++ = red.of(pixel);
        *out++ = green.of(pixel);
        *out++ = blue.of(pixel);
      }
    }
  }

  Display* display_;
  const Options& o_;
  ShmImage shm_;
};

} // namespace

namespace {

// Grabs until the options say stop, then prints the figures.
void watch(Display* display, const Options& o) {
  Picture reference;
  const bool has_reference = !o.reference_path.empty();
  if (has_reference) reference = read_ppm(o.reference_path, o);

  Grabber grabber(display, o);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto ms_since = [start](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t - start).count() / 1000.0;
  };

  long grabs = 0, changes = 0, failed = 0, like = 0, like_after_unlike = 0, unlike = 0, frames = 0;
  double first_change_ms = -1, last_change_ms = -1;
  bool have_previous = false, seen_unlike = false;
  std::uint64_t previous_hash = 0;
  std::unordered_set<std::uint64_t> seen;
  Picture picture, last;
  std::ofstream frame_times;
  if (!o.frames_dir.empty()) frame_times.open(o.frames_dir + "/times.txt");
  std::vector<Options::Part> parts = o.parts;
  const double cpu_at_start = o.cpu_pid > 0 ? cpu_ms_of(o.cpu_pid) : -1;
  double cpu_at_first_change = -1, cpu_at_last_change = -1;
  double previous_grab_ms = -1, longest_gap_ms = 0; // between two grabs, while the picture was changing
  for (;;) {
    const bool ok = grabber.grab(picture);
    const auto now = Clock::now();
    if (previous_grab_ms >= 0 && first_change_ms >= 0)
      longest_gap_ms = std::max(longest_gap_ms, ms_since(now) - previous_grab_ms);
    previous_grab_ms = ms_since(now);
    if (!ok) {
      ++failed;
    } else {
      ++grabs;
      const std::uint64_t hash = hash_of(picture);
      seen.insert(hash);
      const bool changed = have_previous && (hash != previous_hash || picture != last);
      if (changed) {
        ++changes;
        if (first_change_ms < 0) first_change_ms = ms_since(now);
        last_change_ms = ms_since(now);
        if (o.cpu_pid > 0) {
          cpu_at_last_change = cpu_ms_of(o.cpu_pid);
          if (cpu_at_first_change < 0) cpu_at_first_change = cpu_at_last_change;
        }
      }
      for (Options::Part& part : parts) {
        const std::uint64_t part_hash = hash_of_part(picture, o, part);
        if (have_previous && part_hash != part.previous_hash) {
          ++part.changes;
          if (part.first_change_ms < 0) {
            part.first_change_ms = ms_since(now);
            part.cpu_at_first_change = cpu_at_last_change; // read for this grab: the whole changed too
          }
          part.last_change_ms = ms_since(now);
        }
        part.previous_hash = part_hash;
      }
      if ((!have_previous || changed) && !o.frames_dir.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "/%05ld.ppm", frames++);
        write_ppm(o.frames_dir + name, o, picture);
        frame_times << ms_since(now) << '\n';
      }
      if (has_reference) {
        if (picture == reference) {
          ++like;
          if (seen_unlike) ++like_after_unlike;
        } else {
          ++unlike;
          seen_unlike = true;
        }
      }
      have_previous = true;
      previous_hash = hash;
      last.swap(picture);
    }
    const double elapsed = ms_since(Clock::now());
    if (elapsed >= static_cast<double>(o.for_ms)) break;
    if (o.until_quiet_ms >= 0 && last_change_ms >= 0 &&
        elapsed - last_change_ms >= static_cast<double>(o.until_quiet_ms))
      break;
  }
  if (!o.save_path.empty() && !last.empty()) write_ppm(o.save_path, o, last);

  std::printf("grabs=%ld\npictures=%ld\nchanges=%ld\nunique=%zu\n", grabs, grabs > 0 ? changes + 1 : 0, changes,
              seen.size());
  std::printf("first_change_ms=%.0f\nlast_change_ms=%.0f\nlongest_gap_ms=%.1f\n", first_change_ms, last_change_ms,
              longest_gap_ms);
  if (has_reference)
    std::printf("like_reference=%ld\nlike_reference_after_unlike=%ld\nunlike_reference=%ld\n", like, like_after_unlike,
                unlike);
  std::printf("failed=%ld\nelapsed_ms=%.0f\n", failed, ms_since(Clock::now()));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Options::Part& part = parts[i];
    const std::size_t n = i + 1;
    std::printf(
        "part%zu_pictures=%ld\npart%zu_changes=%ld\npart%zu_first_change_ms=%.0f\npart%zu_last_change_ms=%.0f\n", n,
        grabs > 0 ? part.changes + 1 : 0, n, part.changes, n, part.first_change_ms, n, part.last_change_ms);
    if (o.cpu_pid > 0 && part.cpu_at_first_change >= 0)
      std::printf("part%zu_first_change_to_last_cpu_ms=%.0f\n", n, cpu_at_last_change - part.cpu_at_first_change);
  }
  if (o.cpu_pid > 0 && cpu_at_start >= 0 && cpu_at_last_change >= 0)
    std::printf("cpu_ms=%.0f\ncpu_between_changes_ms=%.0f\n", cpu_at_last_change - cpu_at_start,
                cpu_at_last_change - cpu_at_first_change);
}

} // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_grab: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(on_x_error);
  watch(display, o);
  XCloseDisplay(display);
  return 0;
}

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures of the SDL platform: how exactly the waits keep time, how much
// CPU the click wait costs while nobody clicks, and what one presentation
// of the image costs.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/timing.h"
#include "platform/common.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"
#include "platform/status_wait.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU time of the whole process (SDL's audio and GL driver threads
// included), and of the program's own thread.
double cpu_seconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
double thread_cpu_seconds() { return cpu_seconds(RUSAGE_THREAD); }

// Alternating waits of a slide step (15 ms) and a rattle step (10 ms),
// each measured against its request, and the whole sequence against the
// sum (the pace of the sounds).
void wait_accuracy(const char* title, double work_ms) {
  constexpr int kWaits = 120;
  std::vector<double> ratios;
  std::vector<double> late_us; // how long after its deadline each wait returned
  double requested_ms = 0;
  const auto sequence_start = Clock::now();
  for (int i = 0; i < kWaits; ++i) {
    const unsigned ms = i % 2 == 0 ? timing::kSlideStepMs : timing::kShakeToneStepMs;
    if (work_ms > 0) {
      const auto busy_until = Clock::now() + std::chrono::duration<double, std::milli>(work_ms);
      while (Clock::now() < busy_until) {
      }
    }
    const auto start = Clock::now();
    platform::delay_ms(ms);
    late_us.push_back(static_cast<double>(sdl_testing::clock_ns() - sdl_testing::timeline_ns()) / 1000);
    ratios.push_back(seconds_since(start) * 1000 / ms);
    requested_ms += ms;
  }
  const double total_ms = seconds_since(sequence_start) * 1000;
  std::sort(ratios.begin(), ratios.end());
  std::sort(late_us.begin(), late_us.end());
  std::printf("%s\n", title);
  std::printf("  each wait / requested: min %.4f  median %.4f  max %.4f\n", ratios.front(), ratios[ratios.size() / 2],
              ratios.back());
  std::printf("  return after the deadline: median %.0f us  90%% %.0f us  max %.0f us\n", late_us[late_us.size() / 2],
              late_us[late_us.size() * 9 / 10], late_us.back());
  // On schedule the work is absorbed by the waits; behind it, it adds up.
  const double expected_ms = work_ms <= 10 ? requested_ms : requested_ms + kWaits * work_ms;
  std::printf("  whole sequence: %.3f ms for %.3f ms of waits (%.3f ms expected), ratio %.5f\n", total_ms, requested_ms,
              expected_ms, total_ms / expected_ms);
}

// Runs one step of a loop over and over for a while; returns the passes,
// the wall time and the CPU of the process and of the program's thread.
struct CpuShare {
  long passes;
  double wall_s, process_percent, thread_percent;
};
template <class Step>
CpuShare cpu_while_looping(double seconds, Step step) {
  const double cpu_start = cpu_seconds();
  const double thread_start = thread_cpu_seconds();
  const auto start = Clock::now();
  long passes = 0;
  for (; seconds_since(start) < seconds; ++passes) step();
  const double wall = seconds_since(start);
  return {passes, wall, 100 * (cpu_seconds() - cpu_start) / wall, 100 * (thread_cpu_seconds() - thread_start) / wall};
}

// One pass of the click wait after another: read the driver, wait a pass,
// wait for blanking, as the game's Select does while the mouse moves (a
// still mouse lets the platform stand in for the passes: bench/idle.sh).
void idle_click_wait_cpu() {
  const CpuShare c = cpu_while_looping(2.0, [] {
    platform::mouse_state();
    platform::delay_ms(timing::kClickPassMs);
    platform::wait_for_blanking_start();
  });
  std::printf("click wait (mouse read, %u ms delay, blanking wait): %ld passes in %.2f s, CPU %.2f%% of one core "
              "(program thread %.2f%%)\n",
              timing::kClickPassMs, c.passes, c.wall_s, c.process_percent, c.thread_percent);
}

// The wait for the release inside a driver read: a tight poll.
void busy_mouse_poll_cpu() {
  const CpuShare c = cpu_while_looping(1.0, [] { platform::mouse_state(); });
  std::printf("tight mouse poll: %ld reads in %.2f s (%.0f a second), CPU %.2f%% of one core (program thread %.2f%%)\n",
              c.passes, c.wall_s, c.passes / c.wall_s, c.process_percent, c.thread_percent);
}

void presentation_cost(int width_pt, int height_pt) {
  sdl_testing::set_window_size(width_pt, height_pt);
  constexpr int kFrames = 300;
  std::uint8_t* screen = platform::framebuffer();
  sdl_testing::present_now();
  const double cpu_start = cpu_seconds();
  const auto start = Clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i < platform::kScreenBytes; i += 97) screen[i] = static_cast<std::uint8_t>(frame + i);
    sdl_testing::present_now();
  }
  const double wall = seconds_since(start);
  std::printf("one presentation at %d x %d: %.3f ms wall, %.3f ms CPU\n", width_pt, height_pt, wall * 1000 / kFrames,
              (cpu_seconds() - cpu_start) * 1000 / kFrames);
}

// The status wait of the click loop, against one scan line of 31.8 us.
void blanking_wait() {
  constexpr int kWaits = 1001;
  std::vector<double> waits_us;
  for (int i = 0; i < kWaits; ++i) {
    const auto start = Clock::now();
    platform::wait_for_blanking_start();
    waits_us.push_back(seconds_since(start) * 1e6);
  }
  std::sort(waits_us.begin(), waits_us.end());
  std::printf("blanking wait (a scan line is %.1f us): median %.1f us, 90%% %.1f us, max %.1f us\n",
              platform::kScanLineNs / 1000.0, waits_us[kWaits / 2], waits_us[kWaits * 9 / 10], waits_us.back());
}

} // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::set_video_mode(platform::kGraphicsMode);
  for (int i = 0; i < platform::kScreenBytes; ++i) platform::framebuffer()[i] = static_cast<std::uint8_t>(i % 251);
  std::printf("SDL platform: video driver %s, renderer %s, refresh interval %.2f ms\n", std::getenv("SDL_VIDEODRIVER"),
              sdl_testing::renderer_name(), sdl_testing::refresh_interval_ns() / 1e6);
  wait_accuracy("waits of 15 and 10 ms, on schedule", 0);
  wait_accuracy("waits of 15 and 10 ms after 0.5 ms of work each (still on schedule)", 0.5);
  wait_accuracy("waits of 15 and 10 ms after 12 ms of work each (behind schedule: each wait starts from the present)",
                12);
  blanking_wait();
  idle_click_wait_cpu();
  busy_mouse_poll_cpu();
  presentation_cost(960, 720);
  presentation_cost(1920, 1080);
  presentation_cost(3840, 2160);
  platform::end_program(0);
}

// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's speech on Windows: SAPI 5's voice, made and spoken to on a
// thread of its own (making it loads the voices, which takes a while), a
// line at a time, each without waiting for it to be said; an interrupting
// line purges the one being said first. Where the voice cannot be made or
// will not speak (no voice installed, as under Wine), the game plays on
// silently, and asks it nothing more. Whether a screen reader runs is the
// system's own flag for it.
#include <windows.h>
// The order matters: sapi.h needs what windows.h declares.
#include <sapi.h>

#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "platform/sdl/sdl_speech_device.h"
#include "platform/speech/line_queue.h"

namespace platform::sdl {
namespace {

constexpr std::size_t kMostQueuedLines = 32;

// Never destroyed: the thread may still be waiting on the queue while the
// program ends.
LineQueue& queue() {
  static LineQueue* const lines = new LineQueue(kMostQueuedLines);
  return *lines;
}
std::atomic<bool> reader{false};

std::wstring wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide_text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide_text.data(), length);
  return wide_text;
}

void serve() {
  ISpVoice* voice = nullptr;
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) ||
      FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice)))) {
    queue().close();
    return;
  }
  while (const std::optional<Line> line = queue().take()) {
    const DWORD flags = SPF_ASYNC | SPF_IS_NOT_XML | (line->interrupt ? SPF_PURGEBEFORESPEAK : 0);
    if (FAILED(voice->Speak(wide(line->text).c_str(), flags, nullptr))) {
      queue().close(); // no voice to speak with
      return;
    }
  }
}

} // namespace

void start_speech_device() {
  static bool started = false;
  if (started) return;
  started = true;
  BOOL running = FALSE;
  reader = SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) != 0 && running != FALSE;
  try {
    std::thread(serve).detach();
  } catch (const std::system_error&) {
    queue().close(); // no thread to be had: the game plays on silent
  }
}

std::optional<bool> screen_reader_running() { return reader.load(); }

void speak_on_device(const char* text, bool interrupt) { queue().push(text, interrupt); }

} // namespace platform::sdl

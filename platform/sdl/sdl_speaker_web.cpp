// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's device in the browser: the page's own.
#include <emscripten.h>

#include "platform/sdl/sdl_speaker_device.h"

// In the browser the speaker is the page's own: an AudioWorklet that plays
// the samples queued here one after another, at the stream's own rate, in
// the browser's audio thread. SDL's browser audio would feed a deprecated
// ScriptProcessorNode on the page's thread instead. The worklet reports
// how far it has played now and then; between reports the context's clock
// tells. Module.vortaneSpeaker.context is the page's audio context, made
// at the page's first click or key, as browsers require.
// clang-format off
EM_JS(int, web_speaker_open, (int rate), {
  var AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass || typeof AudioWorkletNode !== 'function') return 0;
  var speaker = { context: null, node: null, waiting: [], sent: 0, played: 0, playedAt: 0, rate: rate };
  Module['vortaneSpeaker'] = speaker;
  var processor = "class VortaneSpeaker extends AudioWorkletProcessor {\n" +
    "  constructor() { super(); this.blocks = []; this.offset = 0; this.played = 0; this.reported = 0;\n" +
    "    this.port.onmessage = (event) => this.blocks.push(event.data); }\n" +
    "  process(inputs, outputs) {\n" +
    "    const out = outputs[0][0]; let filled = 0;\n" +
    "    while (filled < out.length && this.blocks.length) {\n" +
    "      const block = this.blocks[0]; const count = Math.min(out.length - filled, block.length - this.offset);\n" +
    "      out.set(block.subarray(this.offset, this.offset + count), filled);\n" +
    "      filled += count; this.offset += count;\n" +
    "      if (this.offset === block.length) { this.blocks.shift(); this.offset = 0; }\n" +
    "    }\n" +
    "    out.fill(0, filled); this.played += filled;\n" +
    "    if (filled && (!this.blocks.length || this.played - this.reported >= 1024)) {\n" +
    "      this.reported = this.played; this.port.postMessage({ played: this.played, frame: currentFrame + filled });\n" +
    "    }\n" +
    "    return true;\n" +
    "  }\n" +
    "}\n" +
    "registerProcessor('vortane-speaker', VortaneSpeaker);\n";
  // Whether the page's clicks and keys start the context.
  var listen = function (on) {
    ['mousedown', 'keydown', 'touchend'].forEach(function (type) {
      if (on) document.addEventListener(type, start, true);
      else document.removeEventListener(type, start, true);
    });
  };
  // The context is made at the page's first click or key, when a browser
  // lets it play: before that the speaker is silent and keeps nothing.
  var start = function () {
    listen(false);
    var context;
    try {
      context = new AudioContextClass({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (error) {
      console.error('audio: ' + error);
      return;
    }
    if (!context.audioWorklet) return;
    speaker.context = context;
    // A context that never runs has no device to play on (a machine with
    // its sound off): kept, it costs Firefox some 4 % of a core, and what
    // is queued to it never drains, so the speaker never sleeps. It goes,
    // and the page's next click or key tries again.
    var kNoDeviceMs = 2000;
    var ran = context.state === 'running';
    // A context that starts running of itself once its device is open
    // (Firefox), with nothing to play, goes back to sleep: the program's
    // silent waits do not look at it again.
    context.addEventListener('statechange', function () {
      if (context.state !== 'running') return;
      ran = true;
      if (speaker.context === context && speaker.played >= speaker.sent) context.suspend();
    });
    var judge = function () {
      if (ran || context.state === 'running' || speaker.context !== context) return;
      if (document.hidden) { setTimeout(judge, kNoDeviceMs); return; }
      console.log('audio: no device plays');
      speaker.context = speaker.node = null;
      speaker.waiting = [];
      speaker.sent = speaker.played = speaker.playedAt = 0;
      context.close();
      listen(true);
    };
    setTimeout(judge, kNoDeviceMs);
    var url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    context.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      if (speaker.context !== context) return;
      var node = new AudioWorkletNode(context, 'vortane-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
      node.port.onmessage = function (event) {
        speaker.played = event.data.played;
        speaker.playedAt = event.data.frame;
      };
      node.connect(context.destination);
      speaker.waiting.forEach(function (block) { node.port.postMessage(block, [block.buffer]); });
      speaker.waiting = [];
      speaker.node = node;
    }, function (error) {
      console.error('audio worklet: ' + error);
    });
  };
  speaker.listen = listen;
  listen(true);
  return 1;
});

EM_JS(void, web_speaker_queue, (const std::int16_t* samples, int count), {
  var speaker = Module['vortaneSpeaker'];
  if (!speaker.context) return;
  var block = new Float32Array(count);
  var from = samples >> 1;
  for (var i = 0; i < count; ++i) block[i] = HEAP16[from + i] / 32768;
  speaker.sent += count;
  if (speaker.node) speaker.node.port.postMessage(block, [block.buffer]);
  else speaker.waiting.push(block);
});

// What is queued and not yet played: what the worklet last reported, and
// what the context's clock has played since, while it runs.
EM_JS(double, web_speaker_queued, (void), {
  var speaker = Module['vortaneSpeaker'];
  if (!speaker.context) return 0;
  var played = speaker.played;
  if (speaker.node && speaker.context.state === 'running' && speaker.played < speaker.sent)
    played += Math.max(0, Math.round(speaker.context.currentTime * speaker.rate) - speaker.playedAt);
  return Math.max(0, speaker.sent - played);
});

// Once: a closed speaker starts no context at a later click, and the check
// for a context that never ran, still to come, finds none of its own.
EM_JS(void, web_speaker_close, (void), {
  var speaker = Module['vortaneSpeaker'];
  var context = speaker.context;
  speaker.listen(false);
  if (speaker.node) speaker.node.disconnect();
  speaker.context = speaker.node = null;
  speaker.waiting = [];
  if (context && context.state !== 'closed') context.close();
});
// clang-format on

namespace platform::sdl {

// A page's timers come late more often than a desktop program's wakes:
// 40 ms ahead in the browser.
std::uint64_t speaker_lead_samples() { return 1920; }

// The page's device is made at once: the search is over when it begins.
namespace {
SDL_AudioDeviceID opened = 0;
}
void begin_opening_speaker_device(int rate_hz, Uint16) { opened = web_speaker_open(rate_hz) != 0 ? 1 : 0; }
bool speaker_device_opened() { return true; }
SDL_AudioDeviceID opened_speaker_device() { return opened; }
bool speaker_device_search_over(bool) { return true; }

// (The page's device has no thread of its own to hold: let_speaker_device_sleep.)
bool speaker_device_has_thread() { return false; }

std::uint64_t speaker_device_queued(SDL_AudioDeviceID) { return static_cast<std::uint64_t>(web_speaker_queued()); }

void queue_to_speaker_device(SDL_AudioDeviceID, const std::int16_t* samples, std::size_t count) {
  web_speaker_queue(samples, static_cast<int>(count));
}

// In the browser the audio thread runs the worklet 375 times a second,
// silence included: once the speaker is silent and the worklet has played
// all it was given, the page's audio context sleeps, and the next tone
// wakes it (not while the page is hidden: the page wakes it when it shows
// again; nor before the page's first click, which starts the context).
void let_speaker_device_sleep(bool sleep) {
  // clang-format off
  EM_ASM({
    var context = Module['vortaneSpeaker'] && Module['vortaneSpeaker'].context;
    if (!context) return;
    if ($0) {
      if (context.state === 'running') context.suspend();
    } else if (context.state === 'suspended' && !document.hidden && navigator.userActivation &&
               navigator.userActivation.hasBeenActive) {
      context.resume();
    }
  }, sleep);
  // clang-format on
}

void close_speaker_device() { web_speaker_close(); }

} // namespace platform::sdl

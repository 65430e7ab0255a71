// The speaker: the square wave rendered on the program's timeline and
// queued to the audio device ahead of time, so that a tone lasts exactly as
// long as the program waited, whatever the scheduling jitter. Without an
// audio device the game goes on silently with the same timing.
//
// While the speaker is silent and the device has played all it was given,
// the device sleeps: its thread is held at the lock of SDL's queue, so
// that it neither wakes every period nor feeds the system silence (a real
// device then runs dry and stops). The next tone wakes it; the tone starts
// one lead after that, as after any silence.
#include <algorithm>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/sdl/sdl_internal.h"
#include "platform/tone.h"

#if defined(__EMSCRIPTEN__)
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
  // The context is made at the page's first click or key, when a browser
  // lets it play: before that the speaker is silent and keeps nothing.
  var start = function () {
    ['mousedown', 'keydown', 'touchend'].forEach(function (type) { document.removeEventListener(type, start, true); });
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
      ['mousedown', 'keydown', 'touchend'].forEach(function (type) { document.addEventListener(type, start, true); });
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
  ['mousedown', 'keydown', 'touchend'].forEach(function (type) { document.addEventListener(type, start, true); });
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

EM_JS(void, web_speaker_close, (void), {
  var speaker = Module['vortaneSpeaker'];
  if (speaker.node) speaker.node.disconnect();
  if (speaker.context) speaker.context.close();
});
// clang-format on
#endif

namespace platform::sdl {
namespace {

// 256 samples a period (5.3 ms) and 20 ms queued ahead of a sound's start:
// room for two device periods and a program that runs up to 10 ms behind
// its schedule, about 25 ms of latency.
constexpr Uint16 kDeviceSamples = 256;
#if defined(__EMSCRIPTEN__)
// A page's timers come late more often than a desktop program's wakes:
// 40 ms ahead in the browser.
constexpr std::uint64_t kLeadSamples = 1920;
#else
constexpr std::uint64_t kLeadSamples = 960;
#endif
// After this much silence the device is left to run dry; the next tone
// starts a new stretch of sound, aligned anew.
constexpr std::uint64_t kHoldSamples = kAudioRateHz / 10;
constexpr std::uint32_t kDrainLimitMs = 1000;

struct Audio {
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  ToneStream stream;
  bool sounding_stretch = false; // samples are being queued up to each wait's end
  bool quiet = false;            // the wave is silent since `quiet_since`
  std::uint64_t quiet_since = 0;
  std::vector<std::int16_t> samples;
  std::uint64_t queued_total = 0;
  bool asleep = false;               // the device's thread is held at the queue's lock
  bool left_open = false;            // asleep at the end, for the system to close
  std::uint64_t sound_end_total = 0; // queued_total after the last sample with sound in it
};

Audio& audio() {
  static Audio a;
  return a;
}

std::uint64_t queued_samples() {
#if defined(__EMSCRIPTEN__)
  return static_cast<std::uint64_t>(web_speaker_queued());
#else
  return SDL_GetQueuedAudioSize(audio().device) / sizeof(std::int16_t);
#endif
}

void queue(const std::vector<std::int16_t>& samples) {
  Audio& a = audio();
  if (samples.empty()) return;
#if defined(__EMSCRIPTEN__)
  web_speaker_queue(samples.data(), static_cast<int>(samples.size()));
#else
  SDL_QueueAudio(a.device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
#endif
  a.queued_total += samples.size();
}

// Puts silence in front so that the device has the lead in hand.
void queue_lead() {
  const std::uint64_t queued = queued_samples();
  audio().samples.assign(static_cast<std::size_t>(kLeadSamples - std::min(queued, kLeadSamples)), 0);
  queue(audio().samples);
}

// (The page's device has no thread of its own to hold: let_audio_sleep.)
void sleep_device() {
  Audio& a = audio();
  if (a.asleep) return;
#if !defined(__EMSCRIPTEN__)
  SDL_LockAudioDevice(a.device);
#endif
  a.asleep = true;
}

void wake_device() {
  Audio& a = audio();
  if (!a.asleep) return;
  a.asleep = false;
#if !defined(__EMSCRIPTEN__)
  SDL_UnlockAudioDevice(a.device);
#endif
}

void render_until(std::uint64_t sample) {
  Audio& a = audio();
  if (sample <= a.stream.position()) return;
  // The device ran dry in the middle of a sound (the program stalled): the
  // sound goes on one lead later rather than in scraps.
  if (queued_samples() == 0) queue_lead();
  const bool sound = !a.stream.wave().silent();
  a.samples.clear();
  a.stream.render_until(sample, a.samples);
  queue(a.samples);
  if (sound) a.sound_end_total = a.queued_total;
}

// In the browser the audio thread runs the worklet 375 times a second,
// silence included: once the speaker is silent and the worklet has played
// all it was given, the page's audio context sleeps, and the next tone
// wakes it (not while the page is hidden: the page wakes it when it shows
// again; nor before the page's first click, which starts the context).
// Elsewhere the device costs next to nothing in silence.
void let_audio_sleep([[maybe_unused]] bool sleep) {
#if defined(__EMSCRIPTEN__)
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
#endif
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA, which SDL loads to look for a device, prints its complaints itself
// (eight lines on a machine without a sound card, and one at every run dry
// of a sleeping device) when the game goes on silently or plays on anyway.
// Its message handler is set here, on the same library that SDL loads, and
// it stays loaded for that. The game's own messages are not ALSA's.
#if !defined(__EMSCRIPTEN__) // the page's speaker is its own
void quiet_alsa() {
#if defined(__linux__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (alsa == nullptr) return;
  const auto set_handler = reinterpret_cast<int (*)(Handler)>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(ignore_alsa_message);
#endif
}
#endif

} // namespace

void open_audio() {
  Audio& a = audio();
  if (a.tried) return;
  a.tried = true;
#if defined(__EMSCRIPTEN__)
  a.device = web_speaker_open(kAudioRateHz) != 0 ? 1 : 0;
#else
  quiet_alsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kAudioRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts if the device wants another format.
  a.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (a.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(a.device, 0);
  sleep_device(); // nothing to play yet
#endif
}

bool audio_open() { return audio().device != 0; }

bool audio_sounding() { return audio().device != 0 && !audio().asleep; }

void speaker_start(std::uint64_t at_ns, std::uint16_t frequency_hz) {
  if (frequency_hz < kLowestToneHz) return;
  open_audio();
  Audio& a = audio();
  if (a.device == 0) return;
  const std::uint64_t at = sample_at_ns(at_ns);
  if (a.sounding_stretch) {
    render_until(at);
  } else {
    // The silence since the last sound is not queued: the tone starts one
    // lead after what the device still has to play.
    a.stream.skip_to(at);
    wake_device();
    queue_lead();
    a.sounding_stretch = true;
  }
  a.stream.wave().start(frequency_hz);
  a.quiet = false;
  let_audio_sleep(false);
}

void speaker_stop(std::uint64_t at_ns) {
  Audio& a = audio();
  if (a.device == 0 || !a.sounding_stretch) return;
  render_until(sample_at_ns(at_ns));
  a.stream.wave().stop();
}

void audio_pump(std::uint64_t until_ns) {
  Audio& a = audio();
  if (a.device == 0) return;
  if (!a.sounding_stretch) {
    // Asleep, the device has nothing queued and nothing to play; only the
    // page's audio context is looked at again, as it may have been made
    // (at the first click) since.
    if (!a.asleep && queued_samples() == 0) sleep_device();
    if (a.asleep) let_audio_sleep(true);
    return;
  }
  const std::uint64_t target = sample_at_ns(until_ns);
  // A stopped tone first lets its last edge out of the filter.
  if (!a.stream.wave().sounding() && !a.stream.wave().silent())
    render_until(std::min(target, a.stream.position() + kToneTailSamples));
  if (a.stream.wave().silent()) {
    if (!a.quiet) {
      a.quiet = true;
      a.quiet_since = a.stream.position();
    }
    // A long silence is queued only so far; then the device runs dry.
    const std::uint64_t hold_end = a.quiet_since + kHoldSamples;
    if (target >= hold_end) {
      render_until(hold_end);
      a.sounding_stretch = false;
      return;
    }
  }
  render_until(target);
}

void close_audio() {
  Audio& a = audio();
  if (a.device == 0) return;
  // A tone still on at the end stops there; what is left of the sound plays
  // out (bounded), the silence queued after it is not waited for.
  if (a.sounding_stretch && !a.stream.wave().silent()) {
    a.stream.wave().stop();
    render_until(a.stream.position() + kToneTailSamples);
  }
  const auto played = [&a] { return a.queued_total - queued_samples(); };
  if (played() < a.sound_end_total) {
    const std::uint64_t start = now_ns();
    while (played() < a.sound_end_total && now_ns() - start < kDrainLimitMs * kNsPerMs) SDL_Delay(1);
    // The device still holds its last period or two.
    SDL_Delay(2 * kDeviceSamples * 1000 / kAudioRateHz + 2);
  }
#if defined(__EMSCRIPTEN__)
  web_speaker_close();
#else
  // The device's thread is held and the system closes the device with the
  // process, rather than the thread being woken only to be joined (a wait
  // of a device period or more).
  sleep_device();
  a.left_open = true;
#endif
  a.device = 0;
}

bool audio_left_open() { return audio().left_open; }

std::uint64_t audio_samples_queued() { return audio().queued_total; }

} // namespace platform::sdl

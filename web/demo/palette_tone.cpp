// A small SDL2 program that proves the web build before the game is there:
// a 320 x 200 picture of palette indices shown at 4:3, a square-wave tone
// on every left click, a blocking main loop that waits with SDL_Delay (as
// the game's waits do), and the end of the program on a right click.
//
// What it prints is read by the browser test: the tones, the clicks in
// screen pixels and how long the waits really took.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidthPx = 320;
constexpr int kHeightPx = 200;
constexpr int kSampleRateHz = 44100;

std::array<std::uint8_t, kWidthPx * kHeightPx> screen;
std::array<std::uint32_t, 256> palette_argb;

// The picture: 16 x 16 swatches of the 256 colours in the left 256 x 192
// pixels, a white frame around the whole screen, black elsewhere.
void draw_picture() {
  screen.fill(0);
  for (int y = 4; y < 196; ++y)
    for (int x = 32; x < 288; ++x)
      screen[y * kWidthPx + x] = static_cast<std::uint8_t>((y - 4) / 12 * 16 + (x - 32) / 16);
  for (int x = 0; x < kWidthPx; ++x) screen[x] = screen[(kHeightPx - 1) * kWidthPx + x] = 15;
  for (int y = 0; y < kHeightPx; ++y) screen[y * kWidthPx] = screen[y * kWidthPx + kWidthPx - 1] = 15;
}

// A colour table of the kind the VGA mode loads: 16 text colours, then a
// wheel of hues at decreasing brightness; 6-bit components widened to 8.
void make_palette() {
  constexpr std::uint8_t kText[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 256; ++i) {
    int r, g, b;
    if (i < 16) {
      r = kText[i][0], g = kText[i][1], b = kText[i][2];
    } else {
      const int hue = (i - 16) % 24, level = 63 - (i - 16) / 24 * 6, step = hue % 4 * level / 4;
      const int sector = hue / 4;
      const int rising = step, falling = level - step;
      const int table[6][3] = {{level, rising, 0},  {falling, level, 0}, {0, level, rising},
                               {0, falling, level}, {rising, 0, level},  {level, 0, falling}};
      r = table[sector][0], g = table[sector][1], b = table[sector][2];
    }
    auto widen = [](int six) { return static_cast<std::uint32_t>(six * 255 / 63); };
    palette_argb[i] = 0xFF000000u | widen(r) << 16 | widen(g) << 8 | widen(b);
  }
}

// ---- The tone ---------------------------------------------------------------
std::uint16_t tone_hz = 0; // 0: silence
std::uint32_t phase = 0;   // samples into the current tone

void fill_audio(void*, Uint8* stream, int length_bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int samples = length_bytes / static_cast<int>(sizeof(float));
  for (int i = 0; i < samples; ++i) {
    if (tone_hz == 0) {
      out[i] = 0.0f;
      continue;
    }
    const std::uint32_t period = kSampleRateHz / tone_hz;
    out[i] = (phase++ % period < period / 2) ? 0.15f : -0.15f;
  }
}

SDL_AudioDeviceID audio = 0;

void set_tone(std::uint16_t frequency_hz) {
  SDL_LockAudioDevice(audio);
  tone_hz = frequency_hz;
  phase = 0;
  SDL_UnlockAudioDevice(audio);
}

// ---- Showing the screen -------------------------------------------------------
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

void present() {
  void* pixels;
  int pitch_bytes;
  SDL_LockTexture(texture, nullptr, &pixels, &pitch_bytes);
  for (int y = 0; y < kHeightPx; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch_bytes);
    for (int x = 0; x < kWidthPx; ++x) row[x] = palette_argb[screen[y * kWidthPx + x]];
  }
  SDL_UnlockTexture(texture);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr); // stretched to the 4:3 output
  SDL_RenderPresent(renderer);
}

// A filled square of colour 15 where the player clicked, so that a
// screenshot shows that the click landed on the right screen pixel.
void mark(int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && px < kWidthPx && py >= 0 && py < kHeightPx) screen[py * kWidthPx + px] = 15;
    }
}

// A blocking wait of the kind the game makes, measured.
void timed_waits(int count, Uint32 each_ms) {
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int i = 0; i < count; ++i) SDL_Delay(each_ms);
  const double took_ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  std::printf("waits: %d x %u ms took %.1f ms\n", count, static_cast<unsigned>(each_ms), took_ms);
}

} // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Palette and tone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                        SDL_WINDOW_RESIZABLE);
  renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RenderSetLogicalSize(renderer, 320, 240);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidthPx, kHeightPx);
  SDL_AudioSpec want{};
  want.freq = kSampleRateHz;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = fill_audio;
  SDL_AudioSpec have{};
  audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio == 0) std::fprintf(stderr, "SDL_OpenAudioDevice: %s\n", SDL_GetError());
  SDL_PauseAudioDevice(audio, 0);
  SDL_ShowCursor(SDL_DISABLE);

  make_palette();
  draw_picture();
  present();
  std::printf("ready\n");

  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
      if (event.type != SDL_MOUSEBUTTONDOWN) continue;
      // Logical 320 x 240 units back to the 200 rows of the screen.
      const int x = event.button.x, y = event.button.y * kHeightPx / 240;
      if (event.button.button == SDL_BUTTON_RIGHT) {
        std::printf("right click at %d,%d: leaving\n", x, y);
        SDL_CloseAudioDevice(audio);
        SDL_Quit();
        std::exit(0);
      }
      std::printf("click at %d,%d\n", x, y);
      mark(x, y);
      present();
      std::printf("tone %d Hz\n", 440);
      set_tone(440);
      timed_waits(1, 200);
      set_tone(0);
      timed_waits(16, 20);
    }
    present();
    SDL_Delay(10);
  }
}

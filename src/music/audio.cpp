#include "music/audio.h"

#include <cstring>

AudioRenderFn audio_render_fn = nullptr;
SDL_AudioDeviceID audio_device = 0;
double samples_per_tick = kSamplesPerTick;
Bytes adlib_driver;
bool adlib_driver_present = false;

void SDLCALL audio_callback(void*, Uint8* stream, int len) {
  int samples = len / 2;
  if (audio_render_fn) {
    audio_render_fn(reinterpret_cast<int16_t*>(stream), samples);
  } else {
    std::memset(stream, 0, static_cast<size_t>(len));
  }
}

// Stand-in until the synthesiser lands: silence.
void render_audio(int16_t* out, int samples) {
  std::memset(out, 0, static_cast<size_t>(samples) * sizeof(int16_t));
}

// Stand-in until the synthesiser lands: there are no operators yet.
void reset_operator_levels() {}

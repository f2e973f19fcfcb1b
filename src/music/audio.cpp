/*
 * Connects SDL's audio thread to the synthesiser. audio_callback passes each buffer to
 * audio_render_fn, which is render_audio once the device is open.
 */
#include "music/audio.h"

#include <cstring>

#include "music/opl_synth.h"
#include "music/sequencer.h"

AudioRenderFn audio_render_fn = nullptr;
SDL_AudioDeviceID audio_device = 0;
double samples_per_tick = kSamplesPerTick;

void SDLCALL audio_callback(void*, Uint8* stream, int len) {
  // len counts bytes; each mono 16-bit sample takes two.
  int samples = len / 2;
  if (audio_render_fn) {
    audio_render_fn(reinterpret_cast<int16_t*>(stream), samples);
  } else {
    std::memset(stream, 0, static_cast<size_t>(len));
  }
}

namespace {
// The sample clock: one sequencer tick every samples_per_tick samples.
void advance_sample_clock() {
  tick_accumulator += 1;
  // Keeping the fractional remainder holds the average tick rate at the exact ratio.
  if (tick_accumulator >= samples_per_tick) {
    tick_accumulator -= samples_per_tick;
    if (music_playing == 1) sequencer_tick();
  }
}
}  // namespace

void render_audio(int16_t* out, int samples) { render_opl_samples(out, samples, advance_sample_clock); }

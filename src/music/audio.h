// The audio device and the thread that renders into it.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/bytes.h"

constexpr int kSampleRate = 44100;
constexpr double kSamplesPerTick = 605.5155877309581;  // 44100 / 72.83049502533113

using AudioRenderFn = void (*)(int16_t* out, int samples);

extern AudioRenderFn audio_render_fn;
extern SDL_AudioDeviceID audio_device;
extern double samples_per_tick;

// The AdLib driver image, kept for the whole run; empty when missing.
extern Bytes adlib_driver;
extern bool adlib_driver_present;

// SDL's pull callback: hands the buffer to audio_render_fn.
void SDLCALL audio_callback(void* userdata, Uint8* stream, int len);
// Renders mono 16-bit samples at 44100 Hz from the music state.
void render_audio(int16_t* out, int samples);
// Sets the level of every synthesiser operator to its resting value.
void reset_operator_levels();

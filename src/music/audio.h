// The audio device and the thread that renders into it.
#pragma once
#include <SDL.h>

#include <cstdint>

constexpr int kSampleRate = 44100;
constexpr double kSamplesPerTick = 605.5155877309581;  // 44100 / 72.83049502533113

using AudioRenderFn = void (*)(int16_t* out, int samples);

extern AudioRenderFn audio_render_fn;
extern SDL_AudioDeviceID audio_device;
extern double samples_per_tick;

// SDL's pull callback (audio thread): hands the buffer to audio_render_fn, or
// fills it with silence when none is set.
void SDLCALL audio_callback(void* userdata, Uint8* stream, int len);
// Renders mono 16-bit samples at 44100 Hz, stepping the sequencer once every
// samples_per_tick samples. Audio thread, or a holder of the audio lock.
void render_audio(int16_t* out, int samples);

// Holds the audio-device lock for its lifetime when a device is open; with no
// device there is no audio thread and nothing to lock.
class AudioLock {
 public:
  AudioLock() : device_(audio_device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~AudioLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

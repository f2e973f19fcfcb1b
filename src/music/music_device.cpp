/*
 * Loads the AdLib driver image and opens SDL's audio device. load_adlib_driver reads ADLIB.LZW
 * from ZELK and keeps it only when it reaches the end of the fixed tables. open_audio_device
 * installs render_audio and unpauses the device, after which the audio thread runs.
 */
#include "music/music_device.h"

#include <string_view>

#include "engine/archive.h"
#include "engine/ds_image.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/opl_synth.h"

namespace {
constexpr uint16_t kMusicDevice = 0x3EE9;  // 0xFF: the AdLib driver is loaded
constexpr int kDeviceBufferSamples = 1024;
}  // namespace

void start_music_clock() { samples_per_tick = kSamplesPerTick; }

AdlibDriverLoad load_adlib_driver() {
  AdlibDriverLoad load;
  Archive archive;
  if (open_archive(archive, "ZELK")) {
    MemberRead driver = read_member_unreported(archive, "ADLIB.LZW");
    close_archive(archive);
    // A member too short for the fixed tables counts as faulty, like a missing one.
    if (!driver.fault && driver.bytes->size() < kDriverTablesEnd) driver.fault = "shorter than its tables";
    adlib_driver_present = !driver.fault;
    // A missing member is the warning's own case; any other fault is named.
    if (driver.fault && std::string_view(driver.fault) != "missing") load.fault = driver.fault;
    // A rejected image is replaced by an empty one, so every driver read yields 0.
    adlib_driver = adlib_driver_present ? std::move(*driver.bytes) : Bytes();
    // This runs whenever ZELK opened, whether or not the driver loaded.
    reset_operator_levels();
  }
  // The device byte is set only on success; otherwise the image keeps its own value.
  if (adlib_driver_present) ds_set_u8(kMusicDevice, 0xFF);
  load.loaded = adlib_driver_present;
  return load;
}

bool open_audio_device() {
  audio_render_fn = render_audio;
  SDL_AudioSpec desired{};
  desired.freq = kSampleRate;
  desired.format = AUDIO_S16LSB;
  desired.channels = 1;
  desired.silence = 0;
  desired.samples = kDeviceBufferSamples;
  desired.callback = audio_callback;
  SDL_AudioSpec obtained{};
  // With no allowed changes, SDL converts to the requested mono 16-bit format.
  audio_device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
  if (audio_device == 0) {
    SDL_Log("no audio: %s", SDL_GetError());
    return false;
  }
  // Unpausing starts the pull callback.
  SDL_PauseAudioDevice(audio_device, 0);
  return true;
}

void close_audio_device() {
  if (audio_device != 0) SDL_CloseAudioDevice(audio_device);
  // Resetting to 0 means any later AudioLock takes no lock.
  audio_device = 0;
}

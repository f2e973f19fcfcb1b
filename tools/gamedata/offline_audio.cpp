/*
 * Drives the music code without a device: it sets up a song, renders samples in blocks, and hashes
 * the result for comparison.
 */
#include "gamedata/offline_audio.h"

#include <algorithm>

#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"

namespace gamedata {

void start_offline_song(const Bytes& driver, const Bytes& song) {
  clear_music_state();
  adlib_driver = driver;
  adlib_driver_present = true;
  start_song(song);
}

std::vector<int16_t> render_offline(size_t samples, size_t block) {
  std::vector<int16_t> out(samples);
  // The last block is shorter: 2500 samples in blocks of 1024 render 1024, 1024, then 452.
  for (size_t at = 0; at < samples; at += block)
    render_audio(out.data() + at, static_cast<int>(std::min(block, samples - at)));
  return out;
}

uint64_t hash_samples(const std::vector<int16_t>& samples) {
  uint64_t h = 14695981039346656037ull;
  for (int16_t s : samples) {
    for (int shift : {0, 8}) {
      // Low byte first, then high.
      h ^= static_cast<uint8_t>(static_cast<uint16_t>(s) >> shift);
      h *= 1099511628211ull;
    }
  }
  return h;
}

}  // namespace gamedata

// Rendering songs without an audio device, for tests and benchmarks.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

// Resets the music state, installs the driver image and starts the song.
void start_offline_song(const Bytes& driver, const Bytes& song);
// Renders the next samples through render_audio in blocks of `block` samples.
std::vector<int16_t> render_offline(size_t samples, size_t block = 1024);
// FNV-1a over the samples' little-endian bytes.
uint64_t hash_samples(const std::vector<int16_t>& samples);

}  // namespace gamedata

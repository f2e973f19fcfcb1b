// Shared set-up of the music tests: the synthesiser and sequencer in their
// start-up state, the demo driver installed, no audio device.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/bytes.h"
#include "gamedata/song_builder.h"

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A song member: header with the channel map, then the events as given.
  static Bytes song_bytes(const gamedata::ChannelMap& map, std::initializer_list<uint8_t> events);
  // Renders n samples through render_audio.
  static std::vector<int16_t> render(size_t n);
  // Runs n sequencer ticks directly.
  static void ticks(int n);
};

// A game directory holding "ZELK" with the demo driver and the given members,
// and an image whose song table lists (name, archive number) for songs 0.. in
// order; the image is copied into ds_image and the directory made current.
void install_music_directory(const std::string& name, const std::vector<std::pair<std::string, Bytes>>& members,
                             const std::vector<std::pair<std::string, uint16_t>>& songs);

// Rising zero crossings per second over the samples.
double zero_crossing_hz(const std::vector<int16_t>& samples, size_t from, size_t to);

/*
 * Each music test starts and ends with cleared music state, the demo driver loaded and no audio
 * device; helpers build song members, render or tick offline, install a game directory with its
 * song table, and measure pitch.
 */
#include "music_fixture.h"

#include <cstring>

#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "gamedata/archive_writer.h"
#include "gamedata/driver_builder.h"
#include "gamedata/image_builder.h"
#include "gamedata/offline_audio.h"
#include "support/harness.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/sequencer.h"

void MusicTest::SetUp() {
  // A zero device keeps the tests offline; DiskAudioTest opens a real one only after this.
  audio_device = 0;
  clear_music_state();
  adlib_driver = gamedata::demo_driver_image();
  adlib_driver_present = true;
}

void MusicTest::TearDown() {
  clear_music_state();
  adlib_driver.clear();
  adlib_driver_present = false;
}

Bytes MusicTest::song_bytes(const gamedata::ChannelMap& map, std::initializer_list<uint8_t> events) {
  Bytes song = gamedata::song_header(map);
  song.insert(song.end(), events.begin(), events.end());
  return song;
}

std::vector<int16_t> MusicTest::render(size_t n) { return gamedata::render_offline(n); }

void MusicTest::ticks(int n) {
  for (int i = 0; i < n; ++i) sequencer_tick();
}

void install_music_directory(const std::string& name, const std::vector<std::pair<std::string, Bytes>>& members,
                             const std::vector<std::pair<std::string, uint16_t>>& songs) {
  std::string dir = testing_support::make_temp_dir(name);
  gamedata::ArchiveBuilder zelk;
  zelk.add_packed("ADLIB.LZW", gamedata::demo_driver_image());
  for (const auto& [member, bytes] : members) zelk.add_packed(member, bytes);
  zelk.write(dir, "ZELK");
  gamedata::ImageBuilder image;
  for (size_t i = 0; i < songs.size(); ++i) {
    // Each song-table entry takes four bytes: a pointer to the name, which is placed in the
    // builder's text arena, then the archive number.
    uint16_t entry = static_cast<uint16_t>(kSongTable + 4 * i);
    image.u16(entry, image.alloc_text(songs[i].first));
    image.u16(static_cast<uint16_t>(entry + 2), songs[i].second);
  }
  std::memcpy(ds_image, image.image().data(), kImageSize);
  set_game_dir(dir);
}

double zero_crossing_hz(const std::vector<int16_t>& samples, size_t from, size_t to) {
  // Interpolated rising crossings: the first and last bound whole periods.
  double first = -1, last = -1;
  // Starting at -1 means the first crossing adds no period, so periods counts the whole periods
  // between the first and last crossings.
  int periods = -1;
  for (size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      // This is linear interpolation: with -100 then 300, the crossing lies a quarter of the way
      // past i-1.
      double at = static_cast<double>(i - 1) + static_cast<double>(-samples[i - 1]) / (samples[i] - samples[i - 1]);
      if (first < 0) first = at;
      last = at;
      ++periods;
    }
  }
  // Fewer than two rising crossings give no whole period.
  if (periods <= 0) return 0.0;
  // The rate is fixed at 44100 samples per second, not taken from the caller.
  return periods * 44100.0 / (last - first);
}

// play_music and stop_music over a game directory, without an audio device,
// and a golden hash of the demo's first song.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/archive.h"
#include "engine/diagnostics.h"
#include "engine/ds_image.h"
#include "engine/game_files.h"
#include "gamedata/demo_directory.h"
#include "gamedata/offline_audio.h"
#include "gamedata/song_builder.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/opl_synth.h"
#include "music/sequencer.h"
#include "music_fixture.h"
#include "support/harness.h"

namespace {

constexpr gamedata::ChannelMap kMap = {0, 0, 0, 1, 1, 1, 9, 9, 9};

class PlayMusicTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    once_ = song_bytes(kMap, {0x90, 0x3C, 0x40, 0x01, 0xFC, 0x00});
    theme_ = gamedata::demo_song("theme");
    install_music_directory("play_music",
                            {{"once.lzw", once_}, {"theme.lzw", theme_}, {"short.lzw", Bytes(42, 0x90)}},
                            {{"once", 3}, {"theme", 3}, {"missing", 3}, {"short", 3}, {"theme", 10}, {"theme", 0}});
  }
  Bytes once_, theme_;
};

TEST_F(PlayMusicTest, StartsTheSongOfTheTable) {
  play_music(1);
  EXPECT_EQ(current_song, 1u);
  EXPECT_EQ(music_playing, 1);
  EXPECT_EQ(song_data, theme_);
  EXPECT_EQ(song_pos, 43u);
  EXPECT_EQ(song_loop_pos, 43);
  for (int ch = 0; ch < 9; ++ch) EXPECT_EQ(channel_midi_map[ch], theme_[34 + ch]);
}

TEST_F(PlayMusicTest, TheCurrentSongIsNotRestartedEvenWhenItHasEnded) {
  play_music(0);
  ticks(2);
  ASSERT_EQ(music_playing, 0);
  uint32_t pos = song_pos;
  play_music(0);
  EXPECT_EQ(music_playing, 0);
  EXPECT_EQ(song_pos, pos);
}

TEST_F(PlayMusicTest, RequestsThatCannotPlay) {
  play_music(17);
  EXPECT_EQ(current_song, kNoSong);
  adlib_driver_present = false;
  play_music(1);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_EQ(music_playing, 0);
}

TEST_F(PlayMusicTest, AFailedStartKeepsTheOldSongUnderTheNewNumber) {
  play_music(1);
  render(44100);
  uint32_t pos = song_pos;
  // A missing member, a short member, an archive number above 9, a missing archive.
  for (uint32_t failing : {2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(failing);
    play_music(failing);
    EXPECT_EQ(current_song, failing);
    EXPECT_EQ(song_data, theme_);
    EXPECT_EQ(song_pos, pos);
    EXPECT_EQ(music_playing, 1);
  }
  play_music(1);  // asking for the old number again restarts it
  EXPECT_EQ(song_pos, 43u);
  EXPECT_EQ(seq_delay, 0);
}

// The screens ask again for their songs on every visit; a song too short
// for its 43-byte header is named on standard error once a run.
TEST_F(PlayMusicTest, ASongShorterThanItsHeaderIsNamedOnceARun) {
  reset_data_reports();
  ::testing::internal::CaptureStderr();
  play_music(3);
  play_music(1);
  play_music(3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cannot use short.lzw of ZELK.DIR/DAT in " + std::string(game_dir) + ": shorter than its header\n");
  EXPECT_EQ(song_data, theme_);
  reset_data_reports();
}

TEST_F(PlayMusicTest, StopMusicKeysEverythingOffAndForgetsTheSong) {
  play_music(1);
  render(44100);
  stop_music();
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_EQ(music_playing, 0);
  for (int ch = 0; ch < 9; ++ch) EXPECT_EQ(opl_regs[0xB0 + ch] & kKeyOn, 0);
  EXPECT_EQ(song_data, theme_);  // kept until the next song replaces it
  render(44100);
  EXPECT_EQ(music_playing, 0);
  play_music(1);
  EXPECT_EQ(music_playing, 1);
}

// The demo directory as start-up reads it: song 0 of its table, a few seconds.
TEST_F(MusicTest, DemoSongZeroRendersTheGoldenSamples) {
  std::string dir = testing_support::make_temp_dir("music_demo");
  gamedata::write_demo_directory(dir);
  set_game_dir(dir);
  MaybeBytes ovl = read_game_file("OVL0.OVL");
  ASSERT_TRUE(ovl && ovl->size() >= 0xB400 + kImageSize);
  std::memcpy(ds_image, ovl->data() + 0xB400, kImageSize);
  Archive zelk;
  ASSERT_TRUE(open_archive(zelk, "ZELK"));
  MaybeBytes driver = read_archive_member(zelk, "ADLIB.LZW");
  close_archive(zelk);
  ASSERT_TRUE(driver);
  adlib_driver = *driver;

  play_music(0);
  ASSERT_EQ(music_playing, 1);
  std::vector<int16_t> s = render(3 * 44100);
  EXPECT_GT(*std::max_element(s.begin(), s.end()), 3000);
  // Fixed by the first run; the same on every build (no contraction, no fast-math).
  EXPECT_EQ(gamedata::hash_samples(s), 0xb6f9aa426e94819aull);
}

}  // namespace

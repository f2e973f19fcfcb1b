// The sequencer stepped tick by tick over hand-written event streams.
#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/driver_builder.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/opl_synth.h"
#include "music/sequencer.h"
#include "music_fixture.h"

namespace {

using gamedata::ChannelMap;

constexpr ChannelMap kThreeOnZero = {0, 0, 0, 1, 1, 1, 9, 9, 9};

uint16_t fnum_register(int ch) { return static_cast<uint16_t>(((opl_regs[0xB0 + ch] & 3) << 8) | opl_regs[0xA0 + ch]); }
bool keyed(int ch) { return (opl_regs[0xB0 + ch] & kKeyOn) != 0; }

class SequencerTest : public MusicTest {
 protected:
  void start(const ChannelMap& map, std::initializer_list<uint8_t> events) {
    ASSERT_TRUE(start_song(song_bytes(map, events)));
  }
};

TEST_F(SequencerTest, RunningStatusPlaysTwoNotesInOneTickThenWaits) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40, 0x05, 0x80, 0x3C, 0x00, 0x00});
  ticks(1);
  EXPECT_EQ(channel_note[0], 0x3C);
  EXPECT_EQ(channel_note[1], 0x3E);
  EXPECT_TRUE(keyed(0) && keyed(1));
  EXPECT_EQ(fnum_register(0) | ((opl_regs[0xB0] & 0x1C) << 8), driver_note_entry(2 * 0x3C) & 0x1FFF);
  EXPECT_EQ(seq_delay, 4);
  ticks(4);
  EXPECT_EQ(channel_in_use[0], 1);
  ticks(1);  // five ticks after the notes: the note-off
  EXPECT_EQ(channel_in_use[0], 0);
  EXPECT_EQ(channel_note[0], 0);
  EXPECT_FALSE(keyed(0));
  EXPECT_TRUE(keyed(1));
}

TEST_F(SequencerTest, VelocityZeroIsANoteOff) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x01, 0x3C, 0x00, 0x01});
  ticks(1);
  ASSERT_EQ(channel_in_use[0], 1);
  ticks(1);
  EXPECT_EQ(channel_in_use[0], 0);
  EXPECT_EQ(channel_age[0], 0u);
  EXPECT_FALSE(keyed(0));
}

TEST_F(SequencerTest, AFourthNoteStealsTheOldestChannel) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x01, 0x3E, 0x40, 0x01, 0x40, 0x40, 0x01, 0x41, 0x40, 0x01});
  ticks(3);
  EXPECT_EQ(channel_age[0], 2u);
  EXPECT_EQ(channel_age[1], 1u);
  EXPECT_EQ(channel_age[2], 0u);
  ticks(1);
  EXPECT_EQ(channel_note[0], 0x41);
  EXPECT_EQ(channel_age[0], 0u);
  EXPECT_EQ(channel_note[1], 0x3E);
  EXPECT_EQ(channel_note[2], 0x40);
  // The stolen channel was keyed off and on again: its envelopes restarted.
  EXPECT_EQ(opl_operator(chan_first_op[0] + 3).env_state, kEnvAttack);
}

TEST_F(SequencerTest, AFourthNoteInTheSameTickIsDropped) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40, 0x00, 0x40, 0x40, 0x00, 0x41, 0x40, 0x01});
  ticks(1);
  EXPECT_EQ(channel_note[0], 0x3C);
  EXPECT_EQ(channel_note[1], 0x3E);
  EXPECT_EQ(channel_note[2], 0x40);
}

TEST_F(SequencerTest, UnhandledStatusSkipsRunningDataUntilANewStatus) {
  struct Case {
    const char* what;
    std::initializer_list<uint8_t> events;
  };
  const Case cases[] = {
      {"controller", {0xB0, 0x07, 0x64, 0x00, 0x3C, 0x40, 0x00, 0x3E, 0x40, 0x00, 0x90, 0x45, 0x40, 0x01}},
      {"a bend keeps skipping",
       {0xB0, 0x07, 0x64, 0x00, 0xE0, 0x00, 0x40, 0x00, 0x3C, 0x40, 0x00, 0x90, 0x45, 0x40, 0x01}},
      {"system", {0xF3, 0x01, 0x02, 0x00, 0x3C, 0x40, 0x00, 0x90, 0x45, 0x40, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_music_state();
    ASSERT_TRUE(start_song(song_bytes(kThreeOnZero, c.events)));
    ticks(1);
    EXPECT_EQ(channel_note[0], 0x45);
    EXPECT_EQ(channel_in_use[1], 0);
    EXPECT_EQ(skip_data, 0);
    EXPECT_EQ(music_playing, 1);
  }
}

TEST_F(SequencerTest, LoopMarkerReturnsToTheStartAndOtherwiseEndsTheSong) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x01, 0xFC, 0x80});
  ticks(2);
  EXPECT_EQ(music_playing, 1);
  EXPECT_EQ(channel_note[1], 0x3C);  // struck again after the loop, on the next free channel

  for (uint8_t after : {0x00, 0x7F}) {
    clear_music_state();
    start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x01, 0xFC, after});
    ticks(2);
    EXPECT_EQ(music_playing, 0);
    EXPECT_TRUE(keyed(0));  // an ended song keys nothing off
  }
}

TEST_F(SequencerTest, EndsOfTheData) {
  // The stream simply ends after a delay.
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x01});
  ticks(1);
  EXPECT_EQ(music_playing, 1);
  ticks(1);
  EXPECT_EQ(music_playing, 0);
  EXPECT_TRUE(keyed(0));

  // A missing delay byte waits 251 ticks.
  clear_music_state();
  start(kThreeOnZero, {0x90, 0x3C, 0x40});
  ticks(1);
  EXPECT_EQ(seq_delay, 251);

  // A missing velocity reads as 0xFC: a note on, not a note off.
  clear_music_state();
  start(kThreeOnZero, {0x90, 0x3C});
  ticks(1);
  EXPECT_EQ(channel_in_use[0], 1);
  EXPECT_EQ(opl_regs[0x40 + op_register_offset[3]], (channel_car_level[0] - 0xFC / 4) & 0xFF);
}

TEST_F(SequencerTest, EventGuardStopsAStreamThatNeverWaits) {
  for (std::initializer_list<uint8_t> events :
       {std::initializer_list<uint8_t>{0x80, 0x3C, 0x00, 0x00, 0xFC, 0x80}, std::initializer_list<uint8_t>{0xFC, 0x80}}) {
    clear_music_state();
    start(kThreeOnZero, events);
    ticks(1);
    EXPECT_EQ(music_playing, 0);
  }
}

TEST_F(SequencerTest, PitchBendsAreRelativeToTheUnbentNote) {
  // Note 12 sits at block 0 with an fnum below 512, so doubling it fits.
  start(kThreeOnZero, {0x90, 12, 0x40, 0x01, 0xE0, 0x00, 0x40, 0x01, 0xE0, 0x7F, 0x7F, 0x01, 0xE0, 0x00, 0x40, 0x01});
  ticks(1);
  uint16_t unbent = fnum_register(0);
  uint8_t b0 = opl_regs[0xB0];
  ASSERT_LT(unbent, 512);
  ticks(1);  // 8192: no bend
  EXPECT_EQ(fnum_register(0), unbent);
  EXPECT_EQ(opl_regs[0xB0], b0);
  ticks(1);  // 16383: nearly an octave up
  EXPECT_EQ(fnum_register(0), (unbent * 16383u) >> 13);
  EXPECT_TRUE(keyed(0));
  EXPECT_EQ(channel_a0_base[0], unbent & 0xFFu);
  ticks(1);  // back to 8192 from the base, not from the bent pitch
  EXPECT_EQ(fnum_register(0), unbent);
}

TEST_F(SequencerTest, DrumsFollowTheDriverTablesAndIgnoreProgramChanges) {
  start(kThreeOnZero, {0xC9, 0x05, 0x01, 0x99, 36, 0x70, 0x00, 0x99, 99, 0x70, 0x01, 0x89, 36, 0x00, 0x01});
  uint8_t regs_before[256];
  std::memcpy(regs_before, opl_regs, sizeof regs_before);
  ticks(1);  // the program change on channel 9
  EXPECT_EQ(std::memcmp(regs_before, opl_regs, sizeof regs_before), 0);
  ticks(1);  // the kick is the drum of channel 6; note 99 has no drum
  int kick = 6;
  ASSERT_EQ(driver_u8(kDriverDrumNote + kick), 36);
  EXPECT_EQ(channel_in_use[kick], 1);
  uint16_t entry = driver_note_entry(2 * driver_u8(kDriverDrumPitch + kick));
  EXPECT_EQ(opl_regs[0xA0 + kick], entry & 0xFF);
  EXPECT_EQ(channel_in_use[7] + channel_in_use[8], 0);
  ticks(1);
  EXPECT_EQ(channel_in_use[kick], 0);
  EXPECT_FALSE(keyed(kick));
}

TEST_F(SequencerTest, ProgramChangesLoadEveryServedChannelAndStartSetsDrumPrograms) {
  start(kThreeOnZero, {0xC0, gamedata::kBell, 0x01});
  // Start-up: the channels of MIDI channel 9 hold their drum programs.
  for (int ch = 6; ch < 9; ++ch)
    EXPECT_EQ(channel_car_level[ch], driver_u8(driver_u16(kDriverPatchOffsets + 2 * driver_u8(kDriverProgramPatch + driver_u8(kDriverDrumProgram + ch))) + 5));
  ticks(1);
  size_t bell = driver_u16(kDriverPatchOffsets + 2 * driver_u8(kDriverProgramPatch + gamedata::kBell));
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_EQ(opl_regs[0xC0 + ch], driver_u8(bell + 8));
    EXPECT_EQ(channel_car_level[ch], driver_u8(bell + 5));
  }
  EXPECT_NE(opl_regs[0xC3], driver_u8(bell + 8));
}

TEST_F(SequencerTest, TicksFollowTheSampleClock) {
  start(kThreeOnZero, {0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40, 0x01, 0x40, 0x40, 0x01});
  render(605);  // just short of one tick
  EXPECT_EQ(channel_in_use[0], 0);
  render(1);
  EXPECT_EQ(channel_in_use[1], 1);
  render(605);  // 605.5 samples a tick: the second tick falls one sample later
  EXPECT_EQ(channel_in_use[2], 0);
  render(1);
  EXPECT_EQ(channel_in_use[2], 1);
}

TEST_F(SequencerTest, ShortSongMembersAreRefused) {
  EXPECT_FALSE(start_song(Bytes(42, 0)));
  EXPECT_EQ(music_playing, 0);
  EXPECT_TRUE(song_data.empty());
}

}  // namespace

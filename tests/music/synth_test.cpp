// The synthesiser rendered offline: tones, LFO depths, envelopes, waveforms,
// clamping, the driver image's edges, and the batched renderer against a
// plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gamedata/driver_builder.h"
#include "gamedata/offline_audio.h"
#include "gamedata/song_builder.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/opl_synth.h"
#include "music/synth_kernels.h"
#include "music/synth_math.h"
#include "music_fixture.h"
#include "reference_synth.h"

namespace {

// This follows the reference formula: 2^4 * 580 * 49716 / 2^20.
constexpr uint16_t kFnum440 = 580;  // with block 4 and multiple 1: 439.99 Hz
// Bit 0x20 of register B0 keys the channel on, and the block sits in bits 2 to 4.
constexpr uint8_t kBlock4KeyOn = 0x20 | (4 << 2);

// The modulator is the channel's first operator and the carrier is the one three slots later, as
// in the plain model.
int mod_offset(int ch) { return op_register_offset[chan_first_op[ch]]; }
int car_offset(int ch) { return op_register_offset[chan_first_op[ch] + 3]; }
OplOperator carrier(int ch) { return opl_operator(chan_first_op[ch] + 3); }

// Writes the low eight fnum bits to A0, then the top two bits with block 4 and the key bit to B0.
// Only the B0 write carries the key.
void key(int ch, bool on, uint16_t fnum = kFnum440) {
  write_opl_register(0xA0 + ch, fnum & 0xFF);
  write_opl_register(0xB0 + ch, (on ? kBlock4KeyOn : (4 << 2)) | (fnum >> 8));
}

// A channel whose carrier is heard alone: the modulator is quiet and never
// attacks (AR 0), the connection is FM with no feedback.
void set_carrier(int ch, uint8_t r20, uint8_t r60 = 0xF0, uint8_t r80 = 0x00, uint8_t r40 = 0x00) {
  // The modulator gets multiple 1, total level 63 (47.25 dB down) and attack rate 0, so it stays
  // close to silent.
  write_opl_register(0x20 + mod_offset(ch), 0x01);
  write_opl_register(0x40 + mod_offset(ch), 0x3F);
  write_opl_register(0x60 + mod_offset(ch), 0x00);
  write_opl_register(0x20 + car_offset(ch), r20);
  write_opl_register(0x40 + car_offset(ch), r40);
  write_opl_register(0x60 + car_offset(ch), r60);
  write_opl_register(0x80 + car_offset(ch), r80);
  // Connection 0 with no feedback means only the carrier reaches the output.
  write_opl_register(0xC0 + ch, 0);
}

// Peak of each 10 ms window, in dB: the spread between the loudest and the quietest.
double level_spread_db(const std::vector<int16_t>& s, size_t from) {
  // A window of 441 samples is 10 ms. Peaks of 10000 and 5000 give about 6.02 dB.
  double lo = 1e9, hi = 0;
  for (size_t at = from; at + 441 <= s.size(); at += 441) {
    int peak = 0;
    for (size_t i = at; i < at + 441; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    lo = std::min<double>(lo, peak);
    hi = std::max<double>(hi, peak);
  }
  return 20 * std::log10(hi / lo);
}

// Frequency of each 20 ms window: the spread in cents.
double pitch_spread_cents(const std::vector<int16_t>& s, size_t from) {
  double lo = 1e9, hi = 0;
  // A window of 882 samples is 20 ms. Windows at 440 Hz and 443 Hz give about 11.8 cents.
  for (size_t at = from; at + 882 <= s.size(); at += 882) {
    double hz = zero_crossing_hz(s, at, at + 882);
    lo = std::min(lo, hz);
    hi = std::max(hi, hz);
  }
  return 1200 * std::log2(hi / lo);
}

// Nothing is keyed on after the fixture's set-up, so every sample of one second must be zero.
TEST_F(MusicTest, StartUpStateRendersSilence) {
  std::vector<int16_t> s = render(44100);
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(MusicTest, ToneFrequencyFollowsFnumBlockAndMultiple) {
  struct Case {
    uint8_t mult;
    double hz;
  };
  // Multiple 0 counts as one half, so it drops the tone an octave to 220 Hz.
  for (Case c : {Case{1, 440.0}, Case{2, 880.0}, Case{0, 220.0}}) {
    SCOPED_TRACE(c.mult);
    clear_music_state();
    set_carrier(0, static_cast<uint8_t>(0x20 | c.mult));
    key(0, true);
    std::vector<int16_t> s = render(44100);
    // The tolerance is 0.2 % over a whole second of zero crossings. The peak check stops a
    // near-silent render from passing.
    EXPECT_NEAR(zero_crossing_hz(s, 0, s.size()), c.hz, c.hz * 0.002);
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 5000);
  }
}

TEST_F(MusicTest, TremoloAndVibratoDepthsFollowRegisterBD) {
  struct Case {
    uint8_t bd;
    double tremolo_db;
    double vibrato_cents;  // peak to peak
  };
  // 0xC0 sets both depth bits. That raises tremolo from 1 to 4.8 dB and vibrato from 14 to 28
  // cents peak to peak, which is ±7 or ±14 cents.
  for (Case c : {Case{0x00, 1.0, 14.0}, Case{0xC0, 4.8, 28.0}}) {
    SCOPED_TRACE(c.bd);
    clear_music_state();
    write_opl_register(0xBD, c.bd);
    set_carrier(0, 0xA1);  // tremolo only
    key(0, true);
    // Two seconds cover several cycles of the 3.7 Hz tremolo. The first 10 ms window is skipped so
    // the attack is not counted.
    EXPECT_NEAR(level_spread_db(render(2 * 44100), 441), c.tremolo_db, 0.15);

    clear_music_state();
    write_opl_register(0xBD, c.bd);
    set_carrier(0, 0x61);  // vibrato only
    key(0, true);
    EXPECT_NEAR(pitch_spread_cents(render(44100), 0), c.vibrato_cents, c.vibrato_cents * 0.1);
  }
}

// Block 4 with fnum 580 gives key code 9. Without the KSR bit kr is 2, so attack rate 15 gives r
// 62 and the level reaches 0 dB on the first sample.
TEST_F(MusicTest, AttackAtRate15ReachesFullLevelInOneStep) {
  set_carrier(0, 0x21, 0xF0);
  key(0, true);
  EXPECT_EQ(carrier(0).env_state, kEnvAttack);
  render(1);
  EXPECT_EQ(carrier(0).level_db, 0.0);
  EXPECT_EQ(carrier(0).env_state, kEnvDecay);
}

TEST_F(MusicTest, DecayStopsAtTheSustainLevel) {
  struct Case {
    uint8_t r20, r60, r80;
    int32_t state;
    double level;
  };
  // Decay rate 15 falls 96 dB in about 106 samples, so every case has settled well before 4410
  // samples.
  const Case cases[] = {
      {0x21, 0xFF, 0xF0, kEnvSustain, 93.0},  // SL 15 with EGT: sustains at 93 dB
      {0x21, 0xFF, 0x40, kEnvSustain, 12.0},  // SL 4: 12 dB
      {0x01, 0xFF, 0x40, kEnvRelease, -1},    // no EGT: releases from the sustain level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.r80));
    clear_music_state();
    set_carrier(0, c.r20, c.r60, c.r80);
    key(0, true);
    render(4410);
    EXPECT_EQ(carrier(0).env_state, c.state);
    if (c.level >= 0) {
      EXPECT_EQ(carrier(0).level_db, c.level);
    }
  }
}

// Decay rate 0 falls 96 dB over 4.41e13 samples, so one second adds only about 9.6e-8 dB.
TEST_F(MusicTest, DecayRateZeroHoldsFullLevel) {
  set_carrier(0, 0x21, 0xF0, 0xF0);
  key(0, true);
  render(44100);
  EXPECT_EQ(carrier(0).env_state, kEnvDecay);
  EXPECT_LT(carrier(0).level_db, 1e-6);
}

// Release rate 15 falls from 0 dB to 96 dB in about 106 samples, well inside the 4410 rendered.
TEST_F(MusicTest, ReleaseFallsToOffAndSilence) {
  set_carrier(0, 0x21, 0xF0, 0x0F);
  key(0, true);
  render(100);
  key(0, false);
  EXPECT_EQ(carrier(0).env_state, kEnvRelease);
  render(4410);
  EXPECT_EQ(carrier(0).env_state, kEnvOff);
  EXPECT_EQ(carrier(0).level_db, 96.0);
}

// A key-on during release resumes the attack from the current level and keeps the phase. A key-on
// from off restarts at phase 0 and 96 dB.
TEST_F(MusicTest, KeyOnInReleaseKeepsLevelAndPhaseButFromOffRestarts) {
  set_carrier(0, 0x21, 0x80, 0x07);  // a moderate attack, a slow release
  key(0, true);
  render(4410);
  key(0, false);
  render(2000);
  OplOperator before = carrier(0);
  ASSERT_EQ(before.env_state, kEnvRelease);
  ASSERT_GT(before.level_db, 1.0);
  key(0, true);
  EXPECT_EQ(carrier(0).env_state, kEnvAttack);
  EXPECT_EQ(carrier(0).level_db, before.level_db);
  EXPECT_EQ(carrier(0).phase, before.phase);
  render(1);
  EXPECT_LT(carrier(0).level_db, before.level_db);

  // The new release rate applies to the running note at once, so the note reaches off within the
  // render.
  write_opl_register(0x80 + car_offset(0), 0x0F);  // fast release, down to off
  key(0, false);
  render(4410);
  ASSERT_EQ(carrier(0).env_state, kEnvOff);
  ASSERT_NE(carrier(0).phase, 0.0);
  key(0, true);
  EXPECT_EQ(carrier(0).env_state, kEnvAttack);
  EXPECT_EQ(carrier(0).phase, 0.0);
  EXPECT_EQ(carrier(0).level_db, 96.0);
}

// Only a change of the key bit starts an attack or a release. A new pitch with the key held, or a
// second key-off, leaves the envelope as it is.
TEST_F(MusicTest, RewritingTheKeyBitUnchangedTouchesNoEnvelope) {
  set_carrier(0, 0x21, 0xFF, 0x40);
  key(0, true);
  render(4410);
  ASSERT_EQ(carrier(0).env_state, kEnvSustain);
  key(0, true, 300);  // a new pitch, key still on
  EXPECT_EQ(carrier(0).env_state, kEnvSustain);
  key(0, false);
  render(10);
  double level = carrier(0).level_db;
  key(0, false);
  EXPECT_EQ(carrier(0).env_state, kEnvRelease);
  EXPECT_EQ(carrier(0).level_db, level);
}

TEST_F(MusicTest, WaveformsNeedTheEnableBit) {
  struct Case {
    uint8_t wave;
    bool enabled;
    bool negative;        // samples below zero
    double zero_share;    // least share of exact zeros
  };
  // Wave 1 keeps the positive half and wave 3 keeps the first quarter of each half cycle, so at
  // least 45 % of samples are zero. Wave 2 folds the negative half upward. Without the enable bit
  // every wave is a full sine with negative samples.
  const Case cases[] = {
      {0, true, true, 0.0},  {1, true, false, 0.45}, {2, true, false, 0.0},
      {3, true, false, 0.45}, {3, false, true, 0.0},  {1, false, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wave " << int(c.wave) << " enabled " << c.enabled);
    clear_music_state();
    write_opl_register(0x01, c.enabled ? 0x20 : 0x00);
    set_carrier(0, 0x21);
    write_opl_register(0xE0 + car_offset(0), c.wave);
    key(0, true);
    std::vector<int16_t> s = render(4410);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()) < 0, c.negative);
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 5000);
    double zeros = static_cast<double>(std::count(s.begin(), s.end(), 0)) / s.size();
    EXPECT_GE(zeros, c.zero_share);
  }
}

// All eighteen operators play at 0 dB with connection 1. Together they reach about 18 * 5898, far
// beyond the 16-bit range, so the mix must clamp at both ends.
TEST_F(MusicTest, NineLoudAdditiveChannelsClampAtBothEnds) {
  for (int ch = 0; ch < kOplChannels; ++ch) {
    for (int off : {mod_offset(ch), car_offset(ch)}) {
      write_opl_register(0x20 + off, 0x21);
      write_opl_register(0x40 + off, 0x00);
      write_opl_register(0x60 + off, 0xF0);
      write_opl_register(0x80 + off, 0x00);
    }
    write_opl_register(0xC0 + ch, 1);
    key(ch, true);
  }
  std::vector<int16_t> s = render(4410);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 32767);
  EXPECT_EQ(*std::min_element(s.begin(), s.end()), -32768);
}

// With feedback 0, total level 0 and no tremolo, the modulator's amplitude is exactly 1, so its
// last output equals the sine of its phase. The carrier has attack rate 0 and stays near 96 dB.
TEST_F(MusicTest, FeedbackZeroIsAPureSineAndConnectionOneSumsBoth) {
  // Modulator loud (TL 0, sustaining at 0 dB), carrier quiet and never attacking.
  auto setup = [](uint8_t c0) {
    clear_music_state();
    write_opl_register(0x20 + mod_offset(0), 0x21);
    write_opl_register(0x60 + mod_offset(0), 0xF0);
    write_opl_register(0x20 + car_offset(0), 0x21);
    write_opl_register(0x40 + car_offset(0), 0x3F);
    write_opl_register(0xC0, c0);
    key(0, true);
  };
  auto mod = [] { return opl_operator(0); };
  setup(0x01);
  std::vector<int16_t> heard = render(4410);
  EXPECT_EQ(mod().fb_prev1, synth_math::sin_cycles(mod().phase));
  EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 5000);

  setup(0x0F);  // feedback 7
  render(4410);
  EXPECT_NE(mod().fb_prev1, synth_math::sin_cycles(mod().phase));

  setup(0x00);  // FM: the modulator alone is not heard
  std::vector<int16_t> silent = render(4410);
  EXPECT_LT(*std::max_element(silent.begin(), silent.end()), 50);
}

// Bytes 359 and 360 hold the patch offset 372 in little-endian order. The program bytes beyond the
// end read as zero, so patch 0 is chosen.
TEST_F(MusicTest, ShortDriverImageReadsMissingBytesAsZero) {
  // 400 bytes: patch 0 at offset 372; program bytes, channel offsets and
  // register lists lie beyond the end.
  adlib_driver.assign(400, 0);
  adlib_driver[359] = 372 & 0xFF;
  adlib_driver[360] = 372 >> 8;
  const uint8_t patch[12] = {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x0B, 7, 1, 2};
  std::copy(patch, patch + 12, adlib_driver.begin() + 372);
  set_channel_instrument(4, 200);
  // Both operators' offsets read 0, so the carrier bytes win.
  EXPECT_EQ(opl_regs[0x20], 0x21);
  EXPECT_EQ(opl_regs[0x40], 0x22);
  EXPECT_EQ(opl_regs[0x60], 0x23);
  EXPECT_EQ(opl_regs[0x80], 0x24);
  EXPECT_EQ(opl_regs[0xC4], 0x0B);
  EXPECT_EQ(opl_regs[0xE0], 2);
  EXPECT_EQ(channel_transpose[4], 7);
  EXPECT_EQ(channel_car_level[4], 0x22u);

  // With no driver image at all, reset_opl still writes these fixed start-up values.
  adlib_driver.clear();
  reset_opl();
  EXPECT_EQ(opl_regs[0x00], 63);
  EXPECT_EQ(opl_regs[0x01], 0x20);
  EXPECT_EQ(opl_regs[0x04], 0xE0);
}

// After one second of a demo song, reset must key every channel off and set both total levels to
// 63. Each operator is then releasing or already off.
TEST_F(MusicTest, ResetKeysOffAndSilencesEveryOperator) {
  gamedata::start_offline_song(adlib_driver, gamedata::demo_song("theme"));
  render(44100);
  reset_opl();
  for (int ch = 0; ch < kOplChannels; ++ch) {
    EXPECT_EQ(opl_regs[0xB0 + ch], 0);
    EXPECT_EQ(opl_regs[0x40 + mod_offset(ch)], 63);
    EXPECT_EQ(opl_regs[0x40 + car_offset(ch)], 63);
  }
  for (int i = 0; i < kOplOperators; ++i) {
    int32_t state = opl_operator(i).env_state;
    EXPECT_TRUE(state == kEnvOff || state == kEnvRelease);
  }
}

// Every batch-kernel variant this processor runs renders exactly what the
// plain per-operator model renders.
TEST_F(MusicTest, BatchedRendererMatchesThePlainModel) {
  const SynthKernels& chosen = synth_kernels();
  for (const SynthKernels* kernels : {&kGenericKernels, &kAvx2Kernels, &kAvx512Kernels}) {
    if (!synth_kernels_supported(*kernels)) continue;
    select_synth_kernels(*kernels);
    for (const char* name : {"stress", "theme", "calm"}) {
      SCOPED_TRACE(testing::Message() << kernels->name << " " << name);
      Bytes song = gamedata::demo_song(name);
      // The song is restarted before each render so both models begin from the same sequencer and
      // synthesiser state. The plain model renders in chunks of 1024 samples.
      gamedata::start_offline_song(adlib_driver, song);
      std::vector<int16_t> batched = render(4 * 44100);
      gamedata::start_offline_song(adlib_driver, song);
      std::vector<int16_t> plain(batched.size());
      for (size_t at = 0; at < plain.size(); at += 1024)
        render_reference_audio(plain.data() + at, static_cast<int>(std::min<size_t>(1024, plain.size() - at)));
      // mismatch returns the end when every sample matches, so the expected index is the full
      // length. Otherwise it points at the first differing sample.
      size_t first_difference = std::mismatch(batched.begin(), batched.end(), plain.begin()).first - batched.begin();
      EXPECT_EQ(first_difference, batched.size());
    }
  }
  select_synth_kernels(chosen);
}

}  // namespace

// The batched renderer works out what it needs of the registers when they
// change: every kind of register written between two blocks takes effect
// exactly as in the plain model, also the plain stores of reset_opl, and so
// do operator states changed from outside.
TEST_F(MusicTest, RegisterWritesBetweenBlocksReachTheBatchedRenderer) {
  // Each change is applied and then 300 samples are rendered. The changes pile up, so each one
  // runs on top of all the earlier ones.
  struct Change {
    const char* what;
    void (*apply)();
  } changes[] = {
      {"start", [] {
         for (int ch = 0; ch < 3; ++ch) {
           set_carrier(ch, 0x21, 0xF4, 0x33);
           write_opl_register(0x40 + mod_offset(ch), 0x10);
           write_opl_register(0x60 + mod_offset(ch), 0xF2);
           write_opl_register(0xC0 + ch, 0x06);
           key(ch, true, static_cast<uint16_t>(kFnum440 + 40 * ch));
         }
       }},
      {"multiple, tremolo and vibrato", [] { write_opl_register(0x20 + car_offset(1), 0xC3); }},
      {"total level and key scaling", [] { write_opl_register(0x40 + car_offset(0), 0x85); }},
      {"attack and decay rates", [] { write_opl_register(0x60 + mod_offset(2), 0x97); }},
      {"sustain level and release rate", [] { write_opl_register(0x80 + car_offset(2), 0x5A); }},
      {"depths", [] { write_opl_register(0xBD, 0xC0); }},
      {"waveform enable", [] { write_opl_register(0x01, 0x20); }},
      {"waveforms", [] {
         write_opl_register(0xE0 + car_offset(0), 1);
         write_opl_register(0xE0 + mod_offset(1), 2);
         write_opl_register(0xE0 + car_offset(2), 3);
       }},
      {"feedback and connection", [] { write_opl_register(0xC0 + 1, 0x0F); }},
      {"pitch", [] { key(2, true, 0x2F0); }},
      {"key off", [] { key(0, false); }},
      {"key on again", [] { key(0, true, 300); }},
      {"levels reset", [] { reset_operator_levels(); }},
      {"an operator off away from 96 dB", [] {
         // This forces an operator off at 40 dB. The plain model pins any off operator to 96 dB on
         // its next sample, so the batched renderer must pick up this direct store too.
         OplOperator op = opl_operator(chan_first_op[1]);
         op.env_state = kEnvOff;
         op.level_db = 40.0;
         set_opl_operator(chan_first_op[1], op);
       }},
      {"reset", [] {
         write_opl_register(0x01, 0);
         reset_opl();  // stores 0x01 directly, then keys every channel off
       }},
  };
  constexpr int kBlock = 300;
  auto run = [&](bool batched) {
    // Both runs start from the same cleared state and apply the same changes, so their blocks line
    // up sample for sample.
    clear_opl_state();
    std::vector<int16_t> out;
    for (const Change& c : changes) {
      c.apply();
      int16_t block[kBlock];
      if (batched) {
        render_opl_samples(block, kBlock, nullptr);
      } else {
        for (int16_t& s : block) s = render_reference_sample();
      }
      out.insert(out.end(), block, block + kBlock);
    }
    return out;
  };
  std::vector<int16_t> batched = run(true);
  std::vector<int16_t> plain = run(false);
  // Blocks are compared one at a time so a failure names the change after which the two models
  // split.
  for (size_t i = 0; i < std::size(changes); ++i) {
    auto from = static_cast<ptrdiff_t>(i * kBlock);
    EXPECT_TRUE(std::equal(batched.begin() + from, batched.begin() + from + kBlock, plain.begin() + from))
        << "after " << changes[i].what;
  }
  // This guards against both runs matching only because they are silent.
  EXPECT_NE(*std::max_element(plain.begin(), plain.end()), 0);
}

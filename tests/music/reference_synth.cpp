/*
 * Renders one 44.1 kHz sample straight from the OPL register array. For each of the nine channels
 * it works out pitch and key scaling, steps both operators' envelopes and phases, and adds the
 * audible outputs into a clamped 16-bit value. Each operator is read with opl_operator, changed in
 * a local copy and stored back with set_opl_operator, so the state carries from one sample to the
 * next. render_reference_audio advances the shared tick accumulator before each sample, so the
 * sequencer can change registers ahead of that sample.
 */
#include "reference_synth.h"

#include "music/audio.h"
#include "music/opl_synth.h"
#include "music/sequencer.h"
#include "music/synth_math.h"

namespace {

using synth_math::frac;
using synth_math::pow2;
using synth_math::pow10;
using synth_math::sin_cycles;

const int ksl_table[16] = {0, 24, 32, 37, 40, 43, 45, 47, 48, 50, 51, 52, 53, 54, 55, 56};
const double ksl_factor[4] = {0, 0.5, 0.25, 1};
const double mult_table[16] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12, 12, 15, 15};

double power_of_two(int n) { return pow2(n); }

// Returns how many samples a decay or release takes to fall 96 dB. Rate 0 makes the fall
// practically endless, and every r above 59 takes 0.0024 s. Example: rate 4 with kr 0 gives r 16
// and k 4, so 39.28 / 2^3 * 4 / 4 = 4.91 s, about 216,531 samples.
double fall_samples(int rate, int kr) {
  if (rate == 0) return 4.41e13;
  int r = kr + 4 * rate;
  int k = (kr & 3) | 4;
  if (r > 59) return 0.0024 * 44100;
  return 39.28 / power_of_two((r >> 2) - 1) * 4 / k * 44100;
}

// Steps one operator's envelope by one sample, changes op's state and level in place, and returns
// the attenuation in dB. State 1 climbs, 2 falls to the sustain level, 3 holds, and 4 falls to 96
// dB and then turns to 0. Any other state is pinned at 96 dB.
double envelope(OplOperator& op, int kr, int r20, int r60, int r80) {
  int sl = r80 >> 4;
  // Sustain level 15 maps to 93 dB and the others to 3 dB a step, so level 4 sustains at 12 dB.
  double s = sl == 15 ? 93.0 : 3.0 * sl;
  switch (op.env_state) {
    case 1: {
      int ar = r60 >> 4;
      double h;
      if (ar == 0) {
        h = 1e9;
      } else {
        int r = kr + 4 * ar;
        int k = (kr & 3) | 4;
        // Fast enough rates skip the curve. With kr 2 and attack rate 15, r is 62, so the level
        // jumps to 0 dB in this one sample.
        if (r >= 60) {
          op.level_db = 0;
          op.env_state = 2;
          return op.level_db;
        }
        h = 2.826 / power_of_two((r >> 2) - 1) * 4 / k;
      }
      // Each step cuts the distance to -4 dB by a fixed fraction, so the level crosses 0 and the
      // check below stops it there. Attack rate 0 uses a huge h and barely moves.
      op.level_db += -6 / (h * 44100) * (op.level_db + 4);
      if (!(op.level_db > 0)) {
        op.level_db = 0;
        op.env_state = 2;
      }
      return op.level_db;
    }
    case 2:
      op.level_db += 96 / fall_samples(r60 & 15, kr);
      if (op.level_db >= s) {
        op.level_db = s;
        op.env_state = (r20 & 0x20) ? 3 : 4;
      }
      return op.level_db;
    case 3:
      return op.level_db;
    case 4:
      op.level_db += 96 / fall_samples(r80 & 15, kr);
      if (op.level_db >= 96) {
        op.level_db = 96;
        op.env_state = 0;
      }
      return op.level_db;
    default:
      op.level_db = 96;
      return op.level_db;
  }
}

}  // namespace

int16_t render_reference_sample() {
  am_lfo_phase += 3.7 / 44100;
  vib_lfo_phase += 6.1 / 44100;
  // am is a tremolo of 0 to 1 dB, or 0 to 4.8 dB with bit 0x80 of 0xBD. vib is a pitch ratio that
  // swings 7 cents either way, or 14 with bit 0x40.
  double am = (sin_cycles(am_lfo_phase) + 1) * 0.5 * ((opl_regs[0xBD] & 0x80) ? 4.8 : 1.0);
  double vib = pow2(sin_cycles(vib_lfo_phase) * ((opl_regs[0xBD] & 0x40) ? 14 : 7) / 1200);
  double sum = 0;
  for (int ch = 0; ch < 9; ++ch) {
    int b0 = opl_regs[0xB0 + ch];
    int fnum = ((b0 & 3) << 8) | opl_regs[0xA0 + ch];
    int block = (b0 >> 2) & 7;
    int con = opl_regs[0xC0 + ch] & 1;
    int fb = (opl_regs[0xC0 + ch] >> 1) & 7;
    int ksl = ksl_table[fnum >> 6] - 8 * (7 - block);
    double ksl_base = (ksl > 0 ? ksl : 0) * 0.75;
    // With fnum 580 and block 4: 16 * 580 * 49716 / 2^20 is about 439.99 Hz.
    double base_hz = power_of_two(block) * fnum * 49716 / power_of_two(20);
    int kc = (fnum >> 9) + 2 * block;
    double outputs[2] = {0, 0};
    for (int which = 0; which < 2; ++which) {
      int index = chan_first_op[ch] + 3 * which;
      OplOperator op = opl_operator(index);
      int off = op_register_offset[index];
      int r20 = opl_regs[0x20 + off], r40 = opl_regs[0x40 + off];
      // With bit 0x10 the full key code speeds up the envelope; without it only kc / 4 does, so kc
      // 9 gives kr 2.
      int kr = (r20 & 0x10) ? kc : kc >> 2;
      double level = envelope(op, kr, r20, opl_regs[0x60 + off], opl_regs[0x80 + off]);
      double db = level + (r40 & 63) * 0.75 + ksl_factor[r40 >> 6] * ksl_base + ((r20 & 0x80) ? am : 0);
      if (db > 96) db = 96;
      double a = pow10(-db / 20);
      double hz = mult_table[r20 & 15] * base_hz;
      if (r20 & 0x40) hz *= vib;
      op.phase = frac(op.phase + hz / 44100);
      double p = op.phase;
      // Feedback adds the modulator's two previous outputs to its own phase, more strongly as fb
      // grows. With fb 0 the output stays a pure sine.
      if (which == 0 && fb != 0) p += (op.fb_prev1 + op.fb_prev2) * 4095 / power_of_two(9 - fb) / 1024;
      // Connection 0 is FM: the modulator output computed just before pushes the carrier's phase.
      if (which == 1 && con == 0) p += 4 * outputs[0];
      p = frac(p);
      double w = sin_cycles(p);
      // The waveform choice counts only while bit 0x20 of register 0x01 is set; otherwise each
      // operator plays a full sine.
      if (opl_regs[0x01] & 0x20) {
        int wave = opl_regs[0xE0 + off] & 3;
        double half = p - 0.5 * static_cast<int>(p / 0.5);  // fmod for p >= 0
        if (wave == 1 && w < 0) w = 0;
        if (wave == 2 && w < 0) w = -w;
        if (wave == 3) w = half < 0.25 ? (w < 0 ? -w : w) : 0;
      }
      outputs[which] = a * w;
      if (which == 0) {
        op.fb_prev2 = op.fb_prev1;
        op.fb_prev1 = outputs[0];
      }
      set_opl_operator(index, op);
    }
    sum += outputs[1];
    // The carrier is always heard; the modulator is heard only with connection 1.
    if (con) sum += outputs[0];
  }
  double sample = sum * 0.18 * 32767;
  if (sample > 32767) sample = 32767;
  if (sample < -32768) sample = -32768;
  return static_cast<int16_t>(sample);
}

void render_reference_audio(int16_t* out, int samples) {
  for (int i = 0; i < samples; ++i) {
    // The tick comes before the sample, so an event changes the registers of the very sample it
    // falls on. Subtracting instead of zeroing keeps the fraction of a non-integer
    // samples_per_tick.
    tick_accumulator += 1;
    if (tick_accumulator >= samples_per_tick) {
      tick_accumulator -= samples_per_tick;
      if (music_playing == 1) sequencer_tick();
    }
    out[i] = render_reference_sample();
  }
}

#include "music/opl_synth.h"

#include <cstring>

#include "music/driver_image.h"
#include "music/synth_kernels.h"
#include "music/synth_math.h"


uint8_t opl_regs[256];
int32_t opl_key_state[kOplChannels];
double am_lfo_phase = 0.0;
double vib_lfo_phase = 0.0;
uint32_t channel_car_level[kOplChannels];
int32_t channel_transpose[kOplChannels];
uint32_t channel_a0_base[kOplChannels];
uint32_t channel_b0_base[kOplChannels];

namespace {

constexpr double kRate = 44100.0;
constexpr int ksl_table[16] = {0, 24, 32, 37, 40, 43, 45, 47, 48, 50, 51, 52, 53, 54, 55, 56};
constexpr double ksl_factor[4] = {0, 0.5, 0.25, 1};
constexpr double mult_table[16] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12, 12, 15, 15};
// Decay and release: the samples of a full 96 dB fall at the fastest rates
// (the double that 0.0024 * 44100 gives).
constexpr double kFastestFallSamples = 105.83999999999999;
constexpr double kHeldFallSamples = 4.41e13;
constexpr double kHeldAttackSeconds = 1e9;

// The envelope's rate constants depend only on a 4-bit rate and the key rate
// 0..15, so they are computed once with exactly the per-sample expressions.
struct RateTables {
  double attack_coef[16][16];  // -6 / (H * 44100); unused where the attack is instant
  bool attack_instant[16][16];
  double fall_step[16][16];    // 96 / e for decay and release
  RateTables() {
    for (int rate = 0; rate < 16; ++rate) {
      for (int kr = 0; kr < 16; ++kr) {
        int r = kr + 4 * rate;
        int k = (kr & 3) | 4;
        double scale = synth_math::exp2_integral((r >> 2) - 1);
        double h;
        attack_instant[rate][kr] = rate != 0 && r >= 60;
        if (rate == 0) {
          h = kHeldAttackSeconds;
        } else {
          h = 2.826 / scale * 4 / k;
        }
        attack_coef[rate][kr] = -6 / (h * kRate);
        double e;
        if (rate == 0) {
          e = kHeldFallSamples;
        } else if (r > 59) {
          e = kFastestFallSamples;
        } else {
          e = 39.28 / scale * 4 / k * kRate;
        }
        fall_step[rate][kr] = 96 / e;
      }
    }
  }
};
const RateTables rate_tables;

double sustain_level(uint8_t r80) {
  uint32_t sl = r80 >> 4;
  return sl == 15 ? 93.0 : 3.0 * sl;
}

// 1 / 2^(9 - fb): dividing by a power of two and multiplying by its
// reciprocal round the same exact value, so they give the same bits.
constexpr double kFeedbackScale[8] = {0, 1.0 / 256, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4};

struct ChannelPitch {
  double base_hz;
  double ksl_base;
  int kc;
};

ChannelPitch channel_pitch(int ch) {
  uint32_t b0 = opl_regs[0xB0 + ch];
  uint32_t fnum = ((b0 & 3) << 8) | opl_regs[0xA0 + ch];
  int block = static_cast<int>((b0 >> 2) & 7);
  int ksl = ksl_table[fnum >> 6] - 8 * (7 - block);
  ChannelPitch cp;
  cp.ksl_base = (ksl > 0 ? ksl : 0) * 0.75;
  cp.base_hz = synth_math::exp2_integral(block) * fnum * 49716 / 1048576.0;
  cp.kc = static_cast<int>(fnum >> 9) + 2 * block;
  return cp;
}

static_assert(kSlotChannels == kOplChannels);

// Slot of operator 0..17: chan_first_op[ch] is channel ch's modulator, three
// further its carrier.
constexpr int operator_slot(int index) {
  int group = index / 6, within = index % 6;
  return within < 3 ? 3 * group + within : kCarrierSlot + 3 * group + within - 3;
}

// Every lane a silent, still operator, as at start-up.
OperatorLanes silent_lanes() {
  OperatorLanes l;
  for (int ch = 0; ch < kChannelLanes; ++ch) l.fb_prev1[ch] = l.fb_prev2[ch] = 0.0;
  for (int i = 0; i < kSynthSlots; ++i) {
    l.phase[i] = 0.0;
    l.level[i] = 96.0;
    l.state[i] = kEnvOff;
    l.db[i] = -1.0;  // attenuations are never negative: the first one is always new
    l.amplitude[i] = 0.0;
  }
  l.plans_stale = true;
  return l;
}
OperatorLanes ops = silent_lanes();

struct SynthSetup {
  LaneSetup lanes{};  // padding lanes stay zero: no rates, no pitch, no feedback
  bool any_tremolo = false, any_vibrato = false;
  bool stale = true;  // a register changed since the setup was worked out
};
SynthSetup setup;

void work_out_setup() {
  bool waveforms = (opl_regs[0x01] & 0x20) != 0;
  LaneSetup& l = setup.lanes;
  setup.any_tremolo = setup.any_vibrato = false;
  for (int ch = 0; ch < kOplChannels; ++ch) {
    ChannelPitch cp = channel_pitch(ch);
    uint32_t c0 = opl_regs[0xC0 + ch];
    l.feedback[ch] = kFeedbackScale[(c0 >> 1) & 7];
    l.fm_depth[ch] = (c0 & 1) ? 0.0 : 4.0;
    l.additive[ch] = (c0 & 1) ? 1.0 : 0.0;
    for (int slot : {ch, kCarrierSlot + ch}) {
      int off = op_register_offset[chan_first_op[ch] + (slot == ch ? 0 : 3)];
      uint8_t r20 = opl_regs[0x20 + off], r40 = opl_regs[0x40 + off];
      uint8_t r60 = opl_regs[0x60 + off], r80 = opl_regs[0x80 + off];
      int kr = (r20 & 0x10) ? cp.kc : cp.kc >> 2;
      l.total_level[slot] = (r40 & 63) * 0.75;
      l.key_scaling[slot] = ksl_factor[r40 >> 6] * cp.ksl_base;
      l.hz[slot] = mult_table[r20 & 15] * cp.base_hz;
      l.step[slot] = l.hz[slot] / kRate;
      l.attack_instant[slot] = rate_tables.attack_instant[r60 >> 4][kr] ? 1.0 : 0.0;
      l.attack_coef[slot] = rate_tables.attack_coef[r60 >> 4][kr];
      l.decay_step[slot] = rate_tables.fall_step[r60 & 15][kr];
      l.release_step[slot] = rate_tables.fall_step[r80 & 15][kr];
      l.sustain[slot] = sustain_level(r80);
      l.after_decay[slot] = (r20 & 0x20) ? kEnvSustain : kEnvRelease;
      l.tremolo[slot] = (r20 & 0x80) ? 1.0 : 0.0;
      l.vibrato[slot] = (r20 & 0x40) ? 1.0 : 0.0;
      l.wave[slot] = waveforms ? opl_regs[0xE0 + off] & 3 : 0;
      setup.any_tremolo |= (r20 & 0x80) != 0;
      setup.any_vibrato |= (r20 & 0x40) != 0;
    }
  }
  setup.stale = false;
  ops.plans_stale = true;  // the rates and levels of the envelopes' rules
}

// The LFOs depend on nothing but their phases, which only ever advance by
// fixed steps: their values are computed kLfoLanes samples ahead, from the
// same sums the phases will reach. A phase that no longer matches the one
// computed ahead (after a reset), or a change of the vibrato depth, starts a
// fresh batch; only the depth in use is computed.
constexpr double kAmStep = 3.7 / kRate;
constexpr double kVibStep = 6.1 / kRate;

struct LfoValues {
  double am_sine, vib;
};

struct LfoAhead {
  alignas(64) double am_phase[kLfoLanes], vib_phase[kLfoLanes];
  alignas(64) double am_sine[kLfoLanes], vib[kLfoLanes];
  double depth = 0;  // of the vibrato computed ahead, in cents
  int next = kLfoLanes;
  LfoValues current;
};
LfoAhead lfo_ahead;

const LfoValues& lfo_values(const SynthKernels& kernels, double depth) {
  LfoAhead& a = lfo_ahead;
  if (a.next >= kLfoLanes || a.am_phase[a.next] != am_lfo_phase || a.vib_phase[a.next] != vib_lfo_phase ||
      a.depth != depth) {
    double am_phase = am_lfo_phase, vib_phase = vib_lfo_phase;
    for (int i = 0; i < kLfoLanes; ++i) {
      a.am_phase[i] = am_phase;
      a.vib_phase[i] = vib_phase;
      am_phase += kAmStep;
      vib_phase += kVibStep;
    }
    kernels.lfos(a.am_phase, a.vib_phase, depth, a.am_sine, a.vib);
    a.depth = depth;
    a.next = 0;
  }
  a.current = {a.am_sine[a.next], a.vib[a.next]};
  ++a.next;
  return a.current;
}

}  // namespace

void write_opl_register(uint32_t reg, uint32_t value) {
  reg &= 0xFF;
  opl_regs[reg] = static_cast<uint8_t>(value);
  setup.stale = true;
  if (reg < 0xB0 || reg > 0xB8) return;
  int ch = static_cast<int>(reg - 0xB0);
  int32_t key = (value & kKeyOn) ? 1 : 0;
  if (key == opl_key_state[ch]) return;
  for (int slot : {ch, kCarrierSlot + ch}) {
    auto state = static_cast<int32_t>(ops.state[slot]);
    if (key) {
      if (state == kEnvOff) {
        state = kEnvAttack;
        ops.phase[slot] = 0.0;
      } else if (state == kEnvRelease) {
        state = kEnvAttack;
      }
    } else if (state >= kEnvAttack && state <= kEnvSustain) {
      state = kEnvRelease;
    }
    ops.state[slot] = state;
  }
  ops.plans_stale = true;
  opl_key_state[ch] = key;
}

void set_channel_instrument(int ch, uint32_t program) {
  uint32_t n = driver_u8(kDriverProgramPatch + (program & 0xFF));
  size_t patch = driver_u16(kDriverPatchOffsets + 2 * n);
  uint32_t m = driver_u8(kDriverModulatorOffset + ch);
  uint32_t c = driver_u8(kDriverCarrierOffset + ch);
  auto byte = [patch](size_t i) { return driver_u8(patch + i); };
  write_opl_register(0x20 + m, byte(0));
  write_opl_register(0x40 + m, byte(1));
  write_opl_register(0x60 + m, byte(2));
  write_opl_register(0x80 + m, byte(3));
  write_opl_register(0x20 + c, byte(4));
  write_opl_register(0x40 + c, byte(5));
  channel_car_level[ch] = byte(5);
  write_opl_register(0x60 + c, byte(6));
  write_opl_register(0x80 + c, byte(7));
  write_opl_register(0xC0 + ch, byte(8));
  channel_transpose[ch] = byte(9);
  write_opl_register(0xE0 + m, byte(10));
  write_opl_register(0xE0 + c, byte(11));
}

void set_channel_note(int ch, uint16_t fnum, uint32_t velocity, uint32_t key_on) {
  if (key_on != 0) {
    uint32_t c = driver_u8(kDriverCarrierOffset + ch);
    write_opl_register(0x40 + c, (channel_car_level[ch] - velocity / 4) & 0xFF);
  }
  channel_a0_base[ch] = fnum & 0xFFu;
  write_opl_register(0xA0 + ch, channel_a0_base[ch]);
  uint32_t b = key_on | (fnum >> 8u);
  channel_b0_base[ch] = b;
  write_opl_register(0xB0 + ch, b & 0xFF);
}

void reset_opl() {
  opl_regs[0x01] = 0x20;
  opl_regs[0x04] = 0xE0;
  setup.stale = true;
  for (size_t i = kDriverZeroListLast + 1; i-- > kDriverZeroListFirst;) write_opl_register(driver_u8(i), 0);
  for (size_t i = kDriverMaxListLast + 1; i-- > kDriverMaxListFirst;) write_opl_register(driver_u8(i), 63);
}

void reset_operator_levels() {
  for (double& level : ops.level) level = 96.0;
  ops.plans_stale = true;
}

OplOperator opl_operator(int index) {
  int slot = operator_slot(index);
  OplOperator op;
  op.phase = ops.phase[slot];
  op.level_db = ops.level[slot];
  if (slot < kCarrierSlot) {  // a carrier has no feedback
    op.fb_prev1 = ops.fb_prev1[slot];
    op.fb_prev2 = ops.fb_prev2[slot];
  }
  op.env_state = static_cast<int32_t>(ops.state[slot]);
  return op;
}

void set_opl_operator(int index, const OplOperator& op) {
  int slot = operator_slot(index);
  ops.phase[slot] = op.phase;
  ops.level[slot] = op.level_db;
  if (slot < kCarrierSlot) {
    ops.fb_prev1[slot] = op.fb_prev1;
    ops.fb_prev2[slot] = op.fb_prev2;
  }
  ops.state[slot] = op.env_state;
  ops.plans_stale = true;
}

void clear_opl_state() {
  std::memset(opl_regs, 0, sizeof opl_regs);
  setup.stale = true;
  for (int index = 0; index < kOplOperators; ++index) set_opl_operator(index, OplOperator{});
  reset_operator_levels();
  for (int ch = 0; ch < kOplChannels; ++ch) {
    opl_key_state[ch] = 0;
    channel_car_level[ch] = 0;
    channel_transpose[ch] = 0;
    channel_a0_base[ch] = 0;
    channel_b0_base[ch] = 0;
  }
  am_lfo_phase = 0.0;
  vib_lfo_phase = 0.0;
}

namespace {

void (*sample_tick)() = nullptr;  // the caller's before_sample

SampleStart start_sample() {
  if (sample_tick) sample_tick();
  if (setup.stale) work_out_setup();
  am_lfo_phase += kAmStep;
  vib_lfo_phase += kVibStep;
  SampleStart s;
  if (setup.any_tremolo || setup.any_vibrato) {
    const LfoValues& lfo = lfo_values(synth_kernels(), (opl_regs[0xBD] & 0x40) ? 14.0 : 7.0);
    s.am = (lfo.am_sine + 1) * 0.5 * ((opl_regs[0xBD] & 0x80) ? 4.8 : 1.0);
    s.vib = lfo.vib;
  }
  return s;
}

}  // namespace

void render_opl_samples(int16_t* out, int n, void (*before_sample)()) {
  sample_tick = before_sample;
  synth_kernels().render(out, n, ops, setup.lanes, start_sample);
}

int16_t render_opl_sample() {
  int16_t sample = 0;
  render_opl_samples(&sample, 1, nullptr);
  return sample;
}

#include "music/opl_synth.h"

#include <cstring>

#include "music/driver_image.h"
#include "music/synth_kernels.h"
#include "music/synth_math.h"


uint8_t opl_regs[256];
OplOperator opl_operators[kOplOperators];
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

// What a sample needs of one operator's registers and its channel's pitch,
// worked out whenever a register changes rather than for every sample.
struct OperatorSetup {
  int index = 0;             // operator number
  double total_level = 0;    // TL * 0.75 dB
  double key_scaling = 0;    // ksl_factor[KSL] * the channel's ksl_base
  double hz = 0;             // MULT times the channel's base frequency, before vibrato
  double attack_coef = 0;    // the envelope's rates at this key rate
  double decay_step = 0;
  double release_step = 0;
  double sustain = 0;        // dB
  bool attack_instant = false;
  bool sustains = false;     // EGT
  bool tremolo = false;      // AM
  bool vibrato = false;      // VIB
  uint8_t wave = 0;          // the waveform, 0 when selection is disabled
};

// One envelope step; returns the level to use for this sample.
double step_envelope(OplOperator& op, const OperatorSetup& s) {
  switch (op.env_state) {
    case kEnvAttack:
      if (s.attack_instant) {
        op.level_db = 0.0;
        op.env_state = kEnvDecay;
        break;
      }
      op.level_db += s.attack_coef * (op.level_db + 4);
      if (!(op.level_db > 0)) {
        op.level_db = 0.0;
        op.env_state = kEnvDecay;
      }
      break;
    case kEnvDecay:
      op.level_db += s.decay_step;
      if (op.level_db >= s.sustain) {
        op.level_db = s.sustain;
        op.env_state = s.sustains ? kEnvSustain : kEnvRelease;
      }
      break;
    case kEnvSustain:
      break;
    case kEnvRelease:
      op.level_db += s.release_step;
      if (op.level_db >= 96) {
        op.level_db = 96.0;
        op.env_state = kEnvOff;
      }
      break;
    default:
      op.level_db = 96.0;
      break;
  }
  return op.level_db;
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

// Per-sample work arrays: slot ch holds channel ch's modulator, slot
// kCarrierSlot + ch its carrier, so the 18 operators fill the first lanes.
constexpr int kCarrierSlot = kOplChannels;
constexpr int kUsedSlots = kCarrierSlot + kOplChannels;
static_assert(kUsedSlots <= kSynthSlots);

struct ChannelSetup {
  double feedback_scale = 0;  // kFeedbackScale[FB]; 0 for no feedback
  uint8_t connection = 0;     // CON
};

struct SynthSetup {
  OperatorSetup slots[kUsedSlots];
  ChannelSetup channels[kOplChannels];
  bool any_tremolo = false, any_vibrato = false;
  bool stale = true;  // a register changed since the setup was worked out
};
SynthSetup setup;

// 10^(-dB / 20) of every slot's last attenuation: a level that holds (an
// operator sustaining or off, without tremolo) needs no new power.
struct AmplitudeCache {
  double db[kUsedSlots];
  double amplitude[kUsedSlots];
  AmplitudeCache() {
    for (double& d : db) d = -1.0;  // attenuations are never negative
  }
};
AmplitudeCache amplitude_cache;

void work_out_setup() {
  bool waveforms = (opl_regs[0x01] & 0x20) != 0;
  setup.any_tremolo = setup.any_vibrato = false;
  for (int ch = 0; ch < kOplChannels; ++ch) {
    ChannelPitch cp = channel_pitch(ch);
    uint32_t c0 = opl_regs[0xC0 + ch];
    setup.channels[ch].feedback_scale = kFeedbackScale[(c0 >> 1) & 7];
    setup.channels[ch].connection = c0 & 1;
    for (int slot : {ch, kCarrierSlot + ch}) {
      OperatorSetup& o = setup.slots[slot];
      o.index = chan_first_op[ch] + (slot == ch ? 0 : 3);
      int off = op_register_offset[o.index];
      uint8_t r20 = opl_regs[0x20 + off], r40 = opl_regs[0x40 + off];
      uint8_t r60 = opl_regs[0x60 + off], r80 = opl_regs[0x80 + off];
      int kr = (r20 & 0x10) ? cp.kc : cp.kc >> 2;
      o.total_level = (r40 & 63) * 0.75;
      o.key_scaling = ksl_factor[r40 >> 6] * cp.ksl_base;
      o.hz = mult_table[r20 & 15] * cp.base_hz;
      o.attack_instant = rate_tables.attack_instant[r60 >> 4][kr];
      o.attack_coef = rate_tables.attack_coef[r60 >> 4][kr];
      o.decay_step = rate_tables.fall_step[r60 & 15][kr];
      o.release_step = rate_tables.fall_step[r80 & 15][kr];
      o.sustain = sustain_level(r80);
      o.sustains = (r20 & 0x20) != 0;
      o.tremolo = (r20 & 0x80) != 0;
      o.vibrato = (r20 & 0x40) != 0;
      o.wave = waveforms ? opl_regs[0xE0 + off] & 3 : 0;
      setup.any_tremolo |= o.tremolo;
      setup.any_vibrato |= o.vibrato;
    }
  }
  setup.stale = false;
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
  for (int op_index : {chan_first_op[ch], chan_first_op[ch] + 3}) {
    OplOperator& op = opl_operators[op_index];
    if (key) {
      if (op.env_state == kEnvOff) {
        op.env_state = kEnvAttack;
        op.phase = 0.0;
      } else if (op.env_state == kEnvRelease) {
        op.env_state = kEnvAttack;
      }
    } else if (op.env_state >= kEnvAttack && op.env_state <= kEnvSustain) {
      op.env_state = kEnvRelease;
    }
  }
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
  for (OplOperator& op : opl_operators) op.level_db = 96.0;
}

void clear_opl_state() {
  std::memset(opl_regs, 0, sizeof opl_regs);
  setup.stale = true;
  for (OplOperator& op : opl_operators) op = OplOperator{};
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

// The carrier half of a sample whose modulators are done: what its sum
// needs, taken before the next sample's sequencer tick can change registers.
struct PendingCarriers {
  double amplitude[kOplChannels];
  double mod_out[kOplChannels];
  uint8_t wave[kOplChannels];  // the waveform, 0 when selection is disabled
  uint8_t con[kOplChannels];
};

// Free of branches on the signs, which change from sample to sample as the
// waves swing and would be guessed wrong half the time.
double shape_wave(uint8_t wave, double p, double w) {
  constexpr uint64_t kSign = 0x8000000000000000ull;
  uint64_t bits;
  std::memcpy(&bits, &w, sizeof bits);
  uint64_t negative = 0 - static_cast<uint64_t>(w < 0);
  uint64_t magnitude = bits ^ (negative & kSign);  // w < 0 ? -w : w
  switch (wave) {
    case 1:
      bits &= ~negative;  // w < 0 ? +0.0 : w
      break;
    case 2:
      bits = magnitude;
      break;
    case 3: {
      double second_half = 0.5;
      uint64_t offset;
      std::memcpy(&offset, &second_half, sizeof offset);
      offset &= 0 - static_cast<uint64_t>(!(p < 0.5));
      double shift;
      std::memcpy(&shift, &offset, sizeof shift);
      double half = p - shift;  // p mod 0.5: p - 0 is p itself
      bits = magnitude & (0 - static_cast<uint64_t>(half < 0.25));
      break;
    }
    default:
      break;
  }
  double shaped;
  std::memcpy(&shaped, &bits, sizeof shaped);
  return shaped;
}

int16_t finish_sample(const PendingCarriers& c, const double* p, const double* wave) {
  double total = 0.0;
  for (int ch = 0; ch < kOplChannels; ++ch) {
    int slot = kCarrierSlot + ch;
    total += c.amplitude[ch] * shape_wave(c.wave[ch], p[slot], wave[slot]);
    if (c.con[ch]) total += c.mod_out[ch];
  }
  double sample = total * 0.18 * 32767;
  if (sample > 32767) sample = 32767;
  if (sample < -32768) sample = -32768;
  return static_cast<int16_t>(static_cast<int32_t>(sample));
}

}  // namespace

// A sample's carriers depend on its modulators, and its modulators on the
// previous sample's, but nothing of the next sample depends on its carriers:
// so one batch of sines serves this sample's modulators together with the
// previous sample's carriers. Each sample still sees exactly its own state.
void render_opl_samples(int16_t* out, int n, void (*before_sample)()) {
  const SynthKernels& kernels = synth_kernels();
  // Batches start at slot 0 or at kCarrierSlot and touch up to kSynthSlots lanes.
  constexpr int kBatchSlots = kCarrierSlot + kSynthSlots;
  alignas(64) double x[kBatchSlots] = {};
  alignas(64) double p[kBatchSlots], wave[kBatchSlots];
  PendingCarriers pending;
  // Every lane starts as a silent, still operator, so the lanes a batch
  // touches past its count hold harmless values.
  alignas(64) double db[kSynthSlots], hz[kSynthSlots], amplitude[kSynthSlots], phase[kSynthSlots];
  int changed[kUsedSlots];  // the slots whose attenuation changed, in db's first lanes
  for (int i = 0; i < kSynthSlots; ++i) {
    db[i] = 96.0;
    hz[i] = 0.0;
    phase[i] = 0.0;
  }
  AmplitudeCache& cache = amplitude_cache;
  for (int k = 0; k < n; ++k) {
    if (before_sample) before_sample();
    if (setup.stale) work_out_setup();
    am_lfo_phase += kAmStep;
    vib_lfo_phase += kVibStep;
    double am = 0, vib = 1;
    if (setup.any_tremolo || setup.any_vibrato) {
      const LfoValues& lfo = lfo_values(kernels, (opl_regs[0xBD] & 0x40) ? 14.0 : 7.0);
      am = (lfo.am_sine + 1) * 0.5 * ((opl_regs[0xBD] & 0x80) ? 4.8 : 1.0);
      vib = lfo.vib;
    }

    // Envelopes, attenuations and frequencies, operator by operator.
    int n_changed = 0;
    for (int slot = 0; slot < kUsedSlots; ++slot) {
      const OperatorSetup& o = setup.slots[slot];
      OplOperator& op = opl_operators[o.index];
      double d = step_envelope(op, o) + o.total_level + o.key_scaling;
      if (o.tremolo) d += am;  // adding 0 otherwise changes nothing
      d = d > 96 ? 96 : d;
      if (d != cache.db[slot]) {
        cache.db[slot] = d;
        db[n_changed] = d;
        changed[n_changed++] = slot;
      }
      hz[slot] = o.vibrato ? o.hz * vib : o.hz;
      phase[slot] = op.phase;
    }
    kernels.phases(hz, phase, kUsedSlots);
    if (n_changed > 0) {
      kernels.amplitudes(db, amplitude, n_changed);
      for (int i = 0; i < n_changed; ++i) cache.amplitude[changed[i]] = amplitude[i];
    }

    // Modulator phases with feedback; the sines also finish the previous sample.
    for (int ch = 0; ch < kOplChannels; ++ch) {
      OplOperator& mod = opl_operators[setup.slots[ch].index];
      mod.phase = phase[ch];
      opl_operators[setup.slots[kCarrierSlot + ch].index].phase = phase[kCarrierSlot + ch];
      double feedback = setup.channels[ch].feedback_scale;
      x[ch] = mod.phase;
      if (feedback != 0) x[ch] += (mod.fb_prev1 + mod.fb_prev2) * 4095 * feedback / 1024;
    }
    kernels.sines(x, p, wave, k > 0 ? kUsedSlots : kOplChannels);
    if (k > 0) out[k - 1] = finish_sample(pending, p, wave);

    // Modulator outputs, and the carriers' phases they modulate.
    for (int ch = 0; ch < kOplChannels; ++ch) {
      const OperatorSetup& m = setup.slots[ch];
      const OperatorSetup& c = setup.slots[kCarrierSlot + ch];
      OplOperator& mod = opl_operators[m.index];
      double mod_out = cache.amplitude[ch] * shape_wave(m.wave, p[ch], wave[ch]);
      mod.fb_prev2 = mod.fb_prev1;
      mod.fb_prev1 = mod_out;
      uint8_t con = setup.channels[ch].connection;
      x[kCarrierSlot + ch] = opl_operators[c.index].phase;
      if (con == 0) x[kCarrierSlot + ch] += 4 * mod_out;
      pending.amplitude[ch] = cache.amplitude[kCarrierSlot + ch];
      pending.mod_out[ch] = mod_out;
      pending.wave[ch] = c.wave;
      pending.con[ch] = con;
    }
  }
  if (n > 0) {
    kernels.sines(x + kCarrierSlot, p + kCarrierSlot, wave + kCarrierSlot, kOplChannels);
    out[n - 1] = finish_sample(pending, p, wave);
  }
}

int16_t render_opl_sample() {
  int16_t sample = 0;
  render_opl_samples(&sample, 1, nullptr);
  return sample;
}

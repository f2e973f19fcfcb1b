// The synthesiser's operators laid out one lane per operator slot, so a batch
// kernel steps several operators with each instruction: slot ch holds channel
// ch's modulator, slot kCarrierSlot + ch its carrier; the slots past the 18
// operators are silent, still padding.
#pragma once

constexpr int kSlotChannels = 9;
constexpr int kCarrierSlot = kSlotChannels;
constexpr int kUsedSlots = 2 * kSlotChannels;
// Lanes per channel: the nine channels rounded up to any lane width (two,
// four or eight doubles).
constexpr int kChannelLanes = 16;
// The operator lanes, a multiple of every lane width, with room for a batch
// of channel lanes read from the first carrier on.
constexpr int kSynthSlots = 32;
static_assert(kCarrierSlot + kChannelLanes <= kSynthSlots && kSynthSlots % 8 == 0);

// What changes from sample to sample.
struct alignas(64) OperatorLanes {
  double phase[kSynthSlots];      // oscillator phase in cycles, in [0, 1)
  double level[kSynthSlots];      // envelope attenuation: 0 loudest .. 96 silent
  double state[kSynthSlots];      // the EnvelopeState, as a double so it shares the lanes' masks
  double fb_prev1[kChannelLanes]; // by channel: the modulator's last two outputs, for feedback
  double fb_prev2[kChannelLanes];
  double db[kSynthSlots];         // the last total attenuation (negative: none yet)
  double amplitude[kSynthSlots];  // 10^(-db / 20)

  // Each lane's envelope stage as one rule, planned when the stage or the
  // registers change, so that a sample's step is the same few operations in
  // every lane: next := level + (rate * (level + 4) + step); the stage ends
  // where next >= high or not next > low, and then the level becomes end and
  // the state next_state.
  double env_rate[kSynthSlots];   // the attack's coefficient, else 0
  double env_step[kSynthSlots];   // the decay or release step, else 0
  double env_high[kSynthSlots];   // the sustain level or 96 dB, else +infinity
  double env_low[kSynthSlots];    // 0 dB in the attack, else -infinity; +infinity to end at once
  double env_end[kSynthSlots];
  double env_next_state[kSynthSlots];
  bool plans_stale;  // a state or a register changed since the plans were made
};

// What a sample needs of the registers, worked out when one changes. Flags
// are 1.0 or 0.0.
struct alignas(64) LaneSetup {
  double total_level[kSynthSlots];  // TL * 0.75 dB
  double key_scaling[kSynthSlots];  // the KSL share of the channel's key-scale level
  double attack_coef[kSynthSlots];  // the envelope's rates at the operator's key rate
  double attack_instant[kSynthSlots];
  double decay_step[kSynthSlots];
  double release_step[kSynthSlots];
  double sustain[kSynthSlots];      // dB
  double after_decay[kSynthSlots];  // the state at the sustain level: sustain with EGT, else release
  double tremolo[kSynthSlots];      // AM
  double vibrato[kSynthSlots];      // VIB
  double hz[kSynthSlots];           // MULT times the channel's base frequency, before vibrato
  double step[kSynthSlots];         // hz / 44100: the phase step without vibrato
  double wave[kSynthSlots];         // the waveform 0..3, 0 when selection is disabled

  // By channel.
  double feedback[kChannelLanes];   // 1 / 2^(9 - FB), 0 without feedback
  double fm_depth[kChannelLanes];   // 4 where the modulator modulates the carrier (CON 0), else 0
  double additive[kChannelLanes];   // 1 where the modulator is heard too (CON 1), else 0
};

// The lanes of one batch of sines and waveforms: the previous sample's
// carriers in the first lanes, this sample's modulators after them. A batch
// of channel lanes from either start stays inside.
constexpr int kBatchModulators = kSlotChannels;
constexpr int kBatchSlots = kBatchModulators + kChannelLanes;
struct alignas(64) SynthBatch {
  double x[kBatchSlots];  // the phase with feedback or modulation
  double amplitude[kBatchSlots];
  double wave[kBatchSlots];
  double p[kBatchSlots], w[kBatchSlots];  // frac(x) and its sine
  double out[kBatchSlots];                // amplitude times the shaped wave
  double heard_modulator[kChannelLanes];  // by channel: the modulator's output where heard, else +0.0
};

// The synthesiser's operators laid out one lane per operator slot, so a batch
// kernel steps several operators with each instruction: slot ch holds channel
// ch's modulator, slot kCarrierSlot + ch its carrier; the slots past the 18
// operators are silent, still padding.
#pragma once

constexpr int kSlotChannels = 9;
constexpr int kCarrierSlot = kSlotChannels;
constexpr int kUsedSlots = 2 * kSlotChannels;
// A multiple of every lane width (two, four and eight doubles).
constexpr int kSynthSlots = 24;
static_assert(kUsedSlots <= kSynthSlots && kSynthSlots % 8 == 0);

// What changes from sample to sample.
struct alignas(64) OperatorLanes {
  double phase[kSynthSlots];      // oscillator phase in cycles, in [0, 1)
  double level[kSynthSlots];      // envelope attenuation: 0 loudest .. 96 silent
  double state[kSynthSlots];      // the EnvelopeState, as a double so it shares the lanes' masks
  double fb_prev1[kSynthSlots];   // a modulator's last two outputs, for feedback
  double fb_prev2[kSynthSlots];
  double db[kSynthSlots];         // the last total attenuation (negative: none yet)
  double amplitude[kSynthSlots];  // 10^(-db / 20)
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
};

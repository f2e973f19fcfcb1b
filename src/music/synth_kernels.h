// Batch kernels of the synthesiser, chosen once for the processor: the same
// arithmetic at two, four or eight lanes. Every choice gives the same bits.
#pragma once
#include <cstdint>

#include "music/synth_lanes.h"

// Samples of LFO values computed at once.
constexpr int kLfoLanes = 8;

// What a sample takes from the rest of the synthesiser before its operators
// step: the sequencer's tick, the setup brought up to date, the LFOs.
struct SampleStart {
  double am = 0;   // the tremolo's attenuation, dB
  double vib = 1;  // the vibrato's frequency factor
};

struct SynthKernels {
  // n samples into out: before each, start(ops's setup) runs (it may change
  // any register, and so the setup); then every operator steps its envelope,
  // attenuation and phase, the modulators and then the carriers sound.
  void (*render)(int16_t* out, int n, OperatorLanes& ops, const LaneSetup& setup, SampleStart (*start)());
  // For kLfoLanes lanes: am_sine := sin(2 pi am_phase), and the vibrato
  // factor vib := 2^(sin(2 pi vib_phase) * depth / 1200) for a depth of 7 or 14.
  void (*lfos)(const double* am_phase, const double* vib_phase, double depth, double* am_sine, double* vib);
  const char* name;
};

// The variant in use: the widest the processor runs, unless one was selected.
const SynthKernels& synth_kernels();
// True when the processor can run the variant.
bool synth_kernels_supported(const SynthKernels& kernels);
// Uses the given variant from now on (tests compare the variants).
void select_synth_kernels(const SynthKernels& kernels);

// The variants (x86-64 has all three; other processors use the generic one).
extern const SynthKernels kGenericKernels;
extern const SynthKernels kAvx2Kernels;
extern const SynthKernels kAvx512Kernels;

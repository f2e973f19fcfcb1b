// Batch kernels of the synthesiser, chosen once for the processor: the same
// arithmetic at two, four or eight lanes. Every choice gives the same bits.
#pragma once
#include "music/synth_lanes.h"

// Samples of LFO values computed at once.
constexpr int kLfoLanes = 8;

struct SynthKernels {
  // One sample of every slot: the envelope steps, the attenuation (with the
  // tremolo am where enabled), its amplitude when it changed, and the phase
  // (with the vibrato factor vib where enabled).
  void (*operators)(OperatorLanes& ops, const LaneSetup& setup, double am, double vib);
  // This sample's modulators into the batch (their phases with feedback,
  // amplitudes and waveforms), from kBatchModulators on.
  void (*modulator_inputs)(const OperatorLanes& ops, const LaneSetup& setup, SynthBatch& b);
  // With the modulators' outputs in the batch: their feedback history, and
  // the carriers (phases with modulation, amplitudes, waveforms) into the
  // batch's first lanes, with the modulators' outputs to be heard beside them.
  void (*carrier_inputs)(OperatorLanes& ops, const LaneSetup& setup, SynthBatch& b);
  // For the first n lanes, n rounded up to the lane width (at most
  // kSynthSlots): p := frac(x), w := sin(2 pi p).
  void (*sines)(const double* x, double* p, double* w, int n);
  // The same lanes: out := amplitude * w shaped by the waveform (0..3) at phase p.
  void (*outputs)(const double* amplitude, const double* wave, const double* p, const double* w, double* out, int n);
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

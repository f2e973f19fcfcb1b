// Batch kernels of the synthesiser, chosen once for the processor: the same
// arithmetic at two, four or eight lanes. Every choice gives the same bits.
#pragma once

// Operator slots of one sample (18 operators, padded to a multiple of 8): a
// batch of n lanes touches n rounded up to the lane width, at most these.
constexpr int kSynthSlots = 24;
// Samples of LFO values computed at once.
constexpr int kLfoLanes = 8;

struct SynthKernels {
  // For the first n lanes, n rounded up to the lane width (at most
  // kSynthSlots): amplitude := 10^(-db / 20).
  void (*amplitudes)(const double* db, double* amplitude, int n);
  // The same lanes: phase := frac(phase + hz / 44100).
  void (*phases)(const double* hz, double* phase, int n);
  // For the first n lanes, n rounded up to the lane width (at most
  // kSynthSlots): p := frac(x), w := sin(2 pi p).
  void (*sines)(const double* x, double* p, double* w, int n);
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

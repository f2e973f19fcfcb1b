// The synthesiser's batch work, written once for any lane width: included by
// one source file per instruction set, each compiled with its own target
// flags. Everything here has internal linkage, so the differently compiled
// copies never merge. The series are those of synth_math.h, so every width
// gives the same bits as the scalar functions.
#pragma once
#include <cstdint>
#include <cstring>

#include "music/synth_kernels.h"
#include "music/synth_math.h"

namespace {

template <typename V, typename U>
struct KernelBody {
  static constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(double));

  static V load(const double* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(double* p, V v) { std::memcpy(p, &v, sizeof v); }

  // 2^n for integral n in -1022..1023.
  static V exp2_integral(V n) {
    V biased = n + synth_math::kExponentMagic;
    U bits = (U)biased << 52;  // vector casts reinterpret the bits
    return (V)bits;
  }

  // 2^x for x whose floor lies in -1022..1023.
  static V pow2_in_range(V x) {
    V fl = synth_math::floor_small(x);
    return exp2_integral(fl) * synth_math::exp_series((x - fl) * synth_math::kLn2);
  }

  // sin(2 pi x) for |x| below 2^51.
  static V sin_cycles(V x) { return synth_math::sin_of_fraction(synth_math::frac_small(x)); }

  // pow10 for attenuations of 0..96 dB.
  static V pow10_in_range(V y) { return pow2_in_range(y * synth_math::kLog2Of10); }

  static void amplitudes(const double* db, double* amplitude, int n) {
    for (int i = 0; i < n; i += kLanes) store(amplitude + i, pow10_in_range(-load(db + i) / 20.0));
  }

  static void phases(const double* hz, double* phase, int n) {
    for (int i = 0; i < n; i += kLanes)
      store(phase + i, synth_math::frac_small(load(phase + i) + load(hz + i) / 44100.0));
  }

  static void lfos(const double* am_phase, const double* vib_phase, double depth, double* am_sine, double* vib) {
    for (int i = 0; i < kLfoLanes; i += kLanes) {
      store(am_sine + i, sin_cycles(load(am_phase + i)));
      store(vib + i, pow2_in_range(sin_cycles(load(vib_phase + i)) * depth / 1200.0));
    }
  }

  static void sines(const double* x, double* p, double* w, int n) {
    for (int i = 0; i < n; i += kLanes) {
      V f = synth_math::frac_small(load(x + i));
      store(p + i, f);
      store(w + i, sin_cycles(f));
    }
  }
};

}  // namespace

// The synthesiser's batch work, written once for any lane width: included by
// one source file per instruction set, each compiled with its own target
// flags. Everything here has internal linkage, so the differently compiled
// copies never merge. The series are those of synth_math.h, so every width
// gives the same bits as the scalar functions.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "music/synth_bundle.h"
#include "music/synth_kernels.h"
#include "music/synth_lanes.h"
#include "music/synth_math.h"

namespace {

// EnvelopeState's kEnvOff, which opl_synth.h holds for the rest of the game.
constexpr double kEnvOffState = 0.0;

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

  // 2^x is 2^floor(x) times e^u for u = (x - floor(x)) ln 2.
  struct PowerOfTwo {
    V whole, u;
  };
  static PowerOfTwo power_of_two(V x) {
    V fl = synth_math::floor_small(x);
    return {fl, (x - fl) * synth_math::kLn2};
  }

  // 2^x for x whose floor lies in -1022..1023.
  static V pow2_in_range(V x) {
    PowerOfTwo p = power_of_two(x);
    return exp2_integral(p.whole) * synth_math::exp_series(p.u);
  }

  // put(j, 2^x(j)) for j = 0..K-1: the same powers, their series stepped
  // together in one bundle.
  template <int K, typename X, typename Put>
  static void bundled_pow2(X&& x, Put&& put) {
    V whole[K];
    auto u = bundle_of<V, K>([&](int j) {
      PowerOfTwo p = power_of_two(x(j));
      whole[j] = p.whole;
      return p.u;
    });
    for_each_member(synth_math::exp_series(u), [&](int j, V e) { put(j, exp2_integral(whole[j]) * e); });
  }

  // sin(2 pi x) for |x| below 2^51.
  static V sin_cycles(V x) { return synth_math::sin_of_fraction(synth_math::frac_small(x)); }

  // pow10 for attenuations of 0..96 dB.
  static V pow10_in_range(V y) { return pow2_in_range(y * synth_math::kLog2Of10); }

  // The comparisons' masks: all ones in a lane where true.
  using Mask = decltype(V{} < V{});
  static V splat(double x) { return V{} + x; }
  // Bit l set where lane l of the mask is.
  static unsigned lane_bits(Mask m) {
#if defined(__x86_64__) && defined(__SSE2__)
    if constexpr (sizeof(V) == 16) return static_cast<unsigned>(_mm_movemask_pd((__m128d)m));
#endif
#if defined(__x86_64__) && defined(__AVX__)
    if constexpr (sizeof(V) == 32) return static_cast<unsigned>(_mm256_movemask_pd((__m256d)m));
#endif
#if defined(__x86_64__) && defined(__AVX512F__)
    if constexpr (sizeof(V) == 64) return _mm512_test_epi64_mask((__m512i)m, (__m512i)m);
#endif
    unsigned bits = 0;
    for (int l = 0; l < kLanes; ++l) bits |= (m[l] != 0 ? 1u : 0u) << l;
    return bits;
  }
  static bool any(Mask m) { return lane_bits(m) != 0; }
  static bool all(Mask m) { return lane_bits(m) == (1u << kLanes) - 1; }
  // a & b on masks through the integer lanes, which the compiler keeps as
  // plain bitwise operations (on the masks themselves it may normalise each
  // lane to 0 or -1 first).
  static Mask both(Mask a, Mask b) { return (Mask)((U)a & (U)b); }
  static V pick(Mask m, V yes, V no) { return m ? yes : no; }

  // The rule of each lane's envelope stage (see OperatorLanes), the plain
  // model's per-state cases: attack rises by its coefficient to 0 dB (at once
  // where instant), then decay, sustain or release; decay falls to the
  // sustain level, release to 96 dB; an operator off is held at 96 dB.
  static void plan_envelopes(OperatorLanes& o, const LaneSetup& s, int i) {
    constexpr double kInfinity = __builtin_inf();
    V state = load(o.state + i);
    Mask in_attack = state == 1.0, in_decay = state == 2.0, in_release = state == 4.0;
    Mask off = ~(in_attack | in_decay | (state == 3.0) | in_release);  // or a state not listed
    // An instant attack ends at once, and so does an operator off away from 96 dB.
    Mask ends_at_once = (in_attack & (load(s.attack_instant + i) != 0.0)) | (off & (load(o.level + i) != 96.0));
    V sustain = load(s.sustain + i);
    store(o.env_rate + i, pick(in_attack, load(s.attack_coef + i), V{}));
    store(o.env_step + i, pick(in_decay, load(s.decay_step + i), pick(in_release, load(s.release_step + i), V{})));
    store(o.env_high + i, pick(in_decay, sustain, pick(in_release, splat(96.0), splat(kInfinity))));
    store(o.env_low + i, pick(ends_at_once, splat(kInfinity), pick(in_attack, V{}, splat(-kInfinity))));
    store(o.env_end + i, pick(in_attack, V{}, pick(in_decay, sustain, splat(96.0))));
    store(o.env_next_state + i,
          pick(in_attack, splat(2.0), pick(in_decay, load(s.after_decay + i), pick(in_release, splat(kEnvOffState), state))));
  }

  // One envelope step of each lane. With the rule planned, every lane runs
  // the same operations: attack adds rate * (level + 4) and +0.0, decay and
  // release add 0 * (level + 4) = +0.0 and their step, a held level adds
  // +0.0; so each gives exactly the plain model's sum. A stage that ends
  // plans the lanes' next rules.
  static V step_envelopes(OperatorLanes& o, const LaneSetup& s, int i) {
    V level = load(o.level + i);
    V next = level + (load(o.env_rate + i) * (level + 4.0) + load(o.env_step + i));
    // The levels are never NaN, so "not next >= high" is "next < high".
    Mask going_on = both(next < load(o.env_high + i), next > load(o.env_low + i));
    if (!all(going_on)) {
      next = pick(going_on, next, load(o.env_end + i));
      store(o.state + i, pick(going_on, load(o.state + i), load(o.env_next_state + i)));
      store(o.level + i, next);  // the plans look at the levels of operators off
      plan_envelopes(o, s, i);
    }
    return next;
  }

  // The envelope, attenuation and phase of each lane from i on; true when an
  // attenuation changed.
  static bool step_lanes(OperatorLanes& o, const LaneSetup& s, double am, double vib, int i) {
    V level = step_envelopes(o, s, i);
    store(o.level + i, level);

    // am * 0.0 adds +0.0 where tremolo is off, which changes no attenuation.
    V db = level + load(s.total_level + i) + load(s.key_scaling + i) + am * load(s.tremolo + i);
    db = pick(db > 96.0, splat(96.0), db);
    bool changed = any(db != load(o.db + i));
    store(o.db + i, db);

    // Only lanes with vibrato divide for their step.
    V step = load(s.step + i);
    Mask vibrating = load(s.vibrato + i) != 0.0;
    if (any(vibrating)) step = pick(vibrating, load(s.hz + i) * vib / 44100.0, step);
    store(o.phase + i, synth_math::frac_small(load(o.phase + i) + step));
    return changed;
  }

  static constexpr int kUsedLanes = (kUsedSlots + kLanes - 1) / kLanes * kLanes;
  static constexpr int kOperatorVectors = kUsedLanes / kLanes;

  // The amplitude of every lane (a held attenuation gives the same one again).
  static void all_amplitudes(OperatorLanes& o) {
    bundled_pow2<kOperatorVectors>([&](int j) { return -load(o.db + j * kLanes) / 20.0 * synth_math::kLog2Of10; },
                                   [&](int j, V a) { store(o.amplitude + j * kLanes, a); });
  }

  static void operators(OperatorLanes& o, const LaneSetup& s, double am, double vib) {
    if (o.plans_stale) {
      for (int i = 0; i < kUsedLanes; i += kLanes) plan_envelopes(o, s, i);
      o.plans_stale = false;
    }
    bool changed[kOperatorVectors];
    int changes = 0;
    for (int i = 0; i < kUsedLanes; i += kLanes) changes += changed[i / kLanes] = step_lanes(o, s, am, vib, i);
    // A held attenuation needs no new power. When most change, all are taken
    // in one bundle, which is quicker than the changed ones one by one.
    if (2 * changes >= kOperatorVectors) {
      all_amplitudes(o);
    } else {
      for (int i = 0; i < kUsedLanes; i += kLanes)
        if (changed[i / kLanes]) store(o.amplitude + i, pow10_in_range(-load(o.db + i) / 20.0));
    }
  }

  // The waveforms without branches on the signs, which change from sample to
  // sample as the waves swing: 1 keeps the positive half (+0.0 below), 2 the
  // magnitude, 3 the magnitude in the first and third quarters (+0.0 between).
  static V shape(V wave, V p, V w) {
    const U sign_bit = U{} + 0x8000000000000000ull;
    U negative = (U)(w < 0.0);
    U flip = negative & sign_bit & (U)(wave >= 2.0);         // the magnitude for 2 and 3
    U cleared = negative & (U)(wave == 1.0);                 // the negative half of 1
    Mask quarters = wave == 3.0;
    if (any(quarters)) {
      V half = p - pick(p < 0.5, V{}, splat(0.5));  // p mod 0.5: p - 0 is p itself
      cleared |= (U)quarters & ~(U)(half < 0.25);
    }
    return (V)(((U)w ^ flip) & ~cleared);
  }

  static constexpr int kChannelBatch = (kSlotChannels + kLanes - 1) / kLanes * kLanes;

  static void modulator_inputs(const OperatorLanes& o, const LaneSetup& s, SynthBatch& b) {
    for (int ch = 0; ch < kChannelBatch; ch += kLanes) {
      // Without feedback this adds +0.0 or -0.0 to a phase that is never
      // -0.0, which leaves it as it is.
      V feedback = (load(o.fb_prev1 + ch) + load(o.fb_prev2 + ch)) * 4095.0 * load(s.feedback + ch) / 1024.0;
      store(b.x + kBatchModulators + ch, load(o.phase + ch) + feedback);
      store(b.amplitude + kBatchModulators + ch, load(o.amplitude + ch));
      store(b.wave + kBatchModulators + ch, load(s.wave + ch));
    }
  }

  static void carrier_inputs(OperatorLanes& o, const LaneSetup& s, SynthBatch& b) {
    for (int ch = 0; ch < kChannelBatch; ch += kLanes) {
      V out = load(b.out + kBatchModulators + ch);
      store(o.fb_prev2 + ch, load(o.fb_prev1 + ch));
      store(o.fb_prev1 + ch, out);
      // 0 * out is +0.0 or -0.0 where the carrier is not modulated: the phase stays.
      store(b.x + ch, load(o.phase + kCarrierSlot + ch) + load(s.fm_depth + ch) * out);
      store(b.amplitude + ch, load(o.amplitude + kCarrierSlot + ch));
      store(b.wave + ch, load(s.wave + kCarrierSlot + ch));
      store(b.heard_modulator + ch, (V)((U)out & (U)(load(s.additive + ch) != 0.0)));
    }
  }

  static void outputs(const double* amplitude, const double* wave, const double* p, const double* w, double* out,
                      int n) {
    for (int i = 0; i < n; i += kLanes)
      store(out + i, load(amplitude + i) * shape(load(wave + i), load(p + i), load(w + i)));
  }

  // Channel by channel, in the order the plain model adds them; adding the
  // +0.0 of a modulator not heard leaves the sum as it is (a sum from +0.0
  // is never -0.0).
  static int16_t finish_sample(const SynthBatch& b) {
    double total = 0.0;
    for (int ch = 0; ch < kSlotChannels; ++ch) {
      total += b.out[ch];
      total += b.heard_modulator[ch];
    }
    double sample = total * 0.18 * 32767;
    if (sample > 32767) sample = 32767;
    if (sample < -32768) sample = -32768;
    return static_cast<int16_t>(static_cast<int32_t>(sample));
  }

  // A sample's carriers depend on its modulators, and its modulators on the
  // previous sample's, but nothing of the next sample depends on its
  // carriers: so one batch of sines serves this sample's modulators together
  // with the previous sample's carriers. Each sample still sees exactly its
  // own state: the carriers' inputs are taken before the next sample's start
  // can change registers.
  static void render(int16_t* out, int n, OperatorLanes& o, const LaneSetup& s, SampleStart (*start)()) {
    SynthBatch b{};
    for (int k = 0; k < n; ++k) {
      SampleStart lfo = start();
      operators(o, s, lfo.am, lfo.vib);
      modulator_inputs(o, s, b);
      // The whole batch every time, so the loops run a fixed count: the
      // first sample has no carriers waiting, and its carriers' lanes (zeros)
      // give outputs nobody reads.
      sines(b.x, b.p, b.w, kBatchLanes);
      outputs(b.amplitude, b.wave, b.p, b.w, b.out, kBatchLanes);
      if (k > 0) out[k - 1] = finish_sample(b);
      carrier_inputs(o, s, b);
    }
    if (n > 0) {
      sines(b.x, b.p, b.w, kSlotChannels);
      outputs(b.amplitude, b.wave, b.p, b.w, b.out, kSlotChannels);
      out[n - 1] = finish_sample(b);
    }
  }

  static void lfos(const double* am_phase, const double* vib_phase, double depth, double* am_sine, double* vib) {
    for (int i = 0; i < kLfoLanes; i += kLanes) store(am_sine + i, sin_cycles(load(am_phase + i)));
    bundled_pow2<kLfoLanes / kLanes>([&](int j) { return sin_cycles(load(vib_phase + j * kLanes)) * depth / 1200.0; },
                                     [&](int j, V v) { store(vib + j * kLanes, v); });
  }

  static constexpr int kBatchLanes = kUsedLanes;  // the batch's 18 lanes rounded up, as for the operators
  static_assert(kBatchLanes <= kBatchSlots);

  static void sines(const double* x, double* p, double* w, int n) {
    for (int i = 0; i < n; i += kLanes) {
      V f = synth_math::frac_small(load(x + i));
      store(p + i, f);
      // sin_cycles(f) takes frac(f) again, which is f itself but for f = 1
      // (a phase a hair below a whole cycle rounds up to it), where it is 0.
      store(w + i, synth_math::sin_of_fraction(f - synth_math::where(f >= 1.0, splat(1.0))));
    }
  }
};

}  // namespace

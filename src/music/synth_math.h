// The synthesiser's own floor, sine and powers. They are short series rather
// than library calls so a rendered block is bit-identical on every build
// (the build forbids floating-point contraction and fast-math).
//
// The series are templates over a double or a vector of doubles (GCC vector
// extensions), so the scalar model and the batch kernels run the very same
// operations in the same order. Everything here has internal linkage: the
// kernels are compiled once per instruction set, and those copies must never
// be merged with the plain ones.
#pragma once
#include <cstdint>
#include <cstring>

namespace synth_math {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLog2Of10 = 3.321928094887362;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to an integer.
constexpr double kRoundMagic = 6755399441055744.0;
constexpr double kSmallLimit = 2251799813685248.0;              // 2^51
constexpr double kExponentMagic = 4503599627370496.0 + 1023.0;  // 2^52 + the exponent bias

namespace {

// floor for |x| < 2^51 (every phase, level and LFO argument of the synthesiser).
// v where c holds, else +0.0; subtracting that +0.0 leaves any value other
// than -0.0 as it is. For vectors a mask, cheaper than a choice.
inline double where(bool c, double v) { return c ? v : 0.0; }
template <typename M, typename T>
T where(M c, T v) {
  return (T)(c & (M)v);
}

// -s where c holds, else s. For vectors the sign bit flipped, as negation does.
inline double negate_where(bool c, double s) { return c ? -s : s; }
template <typename M, typename T>
T negate_where(M c, T s) {
  return (T)((M)s ^ (c & (M)(-T{})));  // -T{} is -0.0: the sign bits alone
}

template <typename T>
T floor_small(T x) {
  T t = (x + kRoundMagic) - kRoundMagic;  // never -0.0
  return t - where(t > x, T{} + 1.0);
}

template <typename T>
T frac_small(T x) {
  return x - floor_small(x);
}

// sin(2 pi f) for f = frac(x) in [0, 1]: fold into a quarter wave, then the
// series to t^15.
template <typename T>
[[gnu::always_inline]] inline T sin_of_fraction(T f) {
  auto second_half = f >= 0.5;
  T y = f - where(second_half, T{} + 0.5);  // f itself in the first half, also -0.0
  T z = y > 0.25 ? 0.5 - y : y;
  T t = kTwoPi * z;
  T t2 = t * t;
  T s = t * (1.0 - t2 / 6.0 * (1.0 - t2 / 20.0 * (1.0 - t2 / 42.0 * (1.0 - t2 / 72.0 * (1.0 - t2 / 110.0 * (1.0 - t2 / 156.0 * (1.0 - t2 / 210.0)))))));
  return negate_where(second_half, s);
}

// e^u by its Taylor series to u^13 (u lies in [0, ln 2) here).
//
// Divisions are the slowest steps, so u / 6, u / 10 and u / 12 come from
// u / 3 and u / 5: halving or quartering a rounded quotient is exact and
// rounds as the quotient by the larger divisor would (a power of two only
// moves the exponent), as long as nothing is subnormal. Here u is 0 or at
// least 2^-53 ln 2, a fraction of a number below 17 in magnitude.
template <typename T>
[[gnu::always_inline]] inline T exp_series(T u) {
  T u3 = u / 3.0, u5 = u / 5.0;
  T u6 = u3 * 0.5, u10 = u5 * 0.5, u12 = u3 * 0.25;
  return 1.0 + u * (1.0 + u / 2.0 * (1.0 + u3 * (1.0 + u / 4.0 * (1.0 + u5 * (1.0 + u6 * (1.0 + u / 7.0 * (1.0 + u / 8.0 * (1.0 + u / 9.0 * (1.0 + u10 * (1.0 + u / 11.0 * (1.0 + u12 * (1.0 + u / 13.0))))))))))));
}

// floor for any double: beyond 2^51 through a 64-bit integer, beyond 2^52 the
// value is integral already; NaN passes through.
inline double floor_exact(double x) {
  if (x > -kSmallLimit && x < kSmallLimit) return floor_small(x);
  if (x > -2 * kSmallLimit && x < 2 * kSmallLimit) {
    double t = static_cast<double>(static_cast<int64_t>(x));
    return t > x ? t - 1.0 : t;
  }
  return x;
}

inline double frac(double x) { return x - floor_exact(x); }

// sin(2 pi x) for x in cycles.
inline double sin_cycles(double x) { return sin_of_fraction(frac(x)); }

// 2^n for an integral n in -1022..1023, built from the exponent bits.
inline double exp2_integral(double n) {
  double biased = n + kExponentMagic;  // its low mantissa bits hold n + 1023
  uint64_t bits;
  std::memcpy(&bits, &biased, sizeof bits);
  bits <<= 52;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

inline double pow2(double x) {
  double fl = floor_exact(x);
  if (fl < -1022) return 0.0;
  if (fl > 1023) fl = 1023;
  return exp2_integral(fl) * exp_series((x - fl) * kLn2);
}

inline double pow10(double y) { return pow2(y * kLog2Of10); }

}  // namespace
}  // namespace synth_math

// Several vectors taken through one series together. Each series is a long
// chain of dependent steps; evaluated one vector after another, the processor
// overlaps only two or three chains, but stepped together every chain's next
// step is ready at once. A bundle is a head and a tail rather than an array,
// so the compiler keeps each member in a register of its own.
//
// Only the arithmetic the series use is defined, lane for lane in the order
// written, so a bundle gives exactly the bits of its vectors taken one by one.
// Internal linkage, like the series: each instruction set has its own copy.
#pragma once

namespace {

template <typename V, int K>
struct Bundle {
  V head;
  Bundle<V, K - 1> tail;
};
template <typename V>
struct Bundle<V, 1> {
  V head;
};

#define SYNTH_BUNDLE_OPERATOR(op)                                                                  \
  template <typename V, int K>                                                                    \
  [[gnu::always_inline]] inline Bundle<V, K> operator op(const Bundle<V, K>& a, const Bundle<V, K>& b) { \
    if constexpr (K == 1)                                                                         \
      return {a.head op b.head};                                                                  \
    else                                                                                          \
      return {a.head op b.head, a.tail op b.tail};                                                \
  }                                                                                               \
  template <typename V, int K>                                                                    \
  [[gnu::always_inline]] inline Bundle<V, K> operator op(const Bundle<V, K>& a, double b) {        \
    if constexpr (K == 1)                                                                         \
      return {a.head op b};                                                                       \
    else                                                                                          \
      return {a.head op b, a.tail op b};                                                          \
  }                                                                                               \
  template <typename V, int K>                                                                    \
  [[gnu::always_inline]] inline Bundle<V, K> operator op(double a, const Bundle<V, K>& b) {        \
    if constexpr (K == 1)                                                                         \
      return {a op b.head};                                                                       \
    else                                                                                          \
      return {a op b.head, a op b.tail};                                                          \
  }
SYNTH_BUNDLE_OPERATOR(+)
SYNTH_BUNDLE_OPERATOR(-)
SYNTH_BUNDLE_OPERATOR(*)
SYNTH_BUNDLE_OPERATOR(/)
#undef SYNTH_BUNDLE_OPERATOR

// The bundle of make(0), make(1), ... make(K - 1), made in that order.
template <typename V, int K, int J = 0, typename F>
[[gnu::always_inline]] inline Bundle<V, K> bundle_of(F&& make) {
  if constexpr (K == 1) {
    return {make(J)};
  } else {
    V head = make(J);
    return {head, bundle_of<V, K - 1, J + 1>(make)};
  }
}

// use(j, member j) for each member in order.
template <int J = 0, typename V, int K, typename F>
[[gnu::always_inline]] inline void for_each_member(const Bundle<V, K>& b, F&& use) {
  use(J, b.head);
  if constexpr (K > 1) for_each_member<J + 1>(b.tail, use);
}

}  // namespace

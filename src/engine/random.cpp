/*
 * Two 16-bit linear congruential states step together and are XORed, and random_below scales a
 * draw by n and keeps the high 16 bits.
 */
#include "engine/random.h"

uint16_t rng_state_a = 0;
uint16_t rng_state_b = 0;

void seed_random(uint64_t seed) {
  rng_state_a = static_cast<uint16_t>(seed);
  rng_state_b = static_cast<uint16_t>(seed >> 16);
}

uint16_t random_raw() {
  rng_state_a = static_cast<uint16_t>(rng_state_a * 31421u + 6927u);
  rng_state_b = static_cast<uint16_t>(rng_state_b * 6927u + 31421u);
  return static_cast<uint16_t>(rng_state_a ^ rng_state_b);
}

uint16_t random_below(uint32_t n) {
  uint32_t r = random_raw();
  // E.g. r = 32768, n = 6: 196608 >> 16 = 3.
  return static_cast<uint16_t>((r * n) >> 16);
}

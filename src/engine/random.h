// The game's one random generator. Every module draws from the same pair of
// states, so the order of draws is part of the game's behaviour.
#pragma once
#include <cstdint>

extern uint16_t rng_state_a;
extern uint16_t rng_state_b;

// The low 16 bits of the seed go to a, the next 16 bits to b.
void seed_random(uint64_t seed);
// One draw: steps both states and returns a XOR b.
uint16_t random_raw();
// One draw scaled to 0 .. n - 1 (n = 1 .. 65536).
uint16_t random_below(uint32_t n);

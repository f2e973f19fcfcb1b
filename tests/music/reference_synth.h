// A plain, unoptimised rendering of one synthesiser sample written straight
// from the rules, for comparing with the batched production renderer. It works
// on the same global state (registers, operators, LFO phases).
#pragma once
#include <cstdint>

int16_t render_reference_sample();
// render_audio with the reference sample in place of the production one.
void render_reference_audio(int16_t* out, int samples);

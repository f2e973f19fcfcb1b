// Province 2's scenes: the animation of its embrace and the endings of its
// talk after the alliance.
#pragma once
#include <cstdint>

// One 14-tick step (0..27) of the animation; the ticks passed.
uint32_t step_romance_animation(uint32_t step);
// Ending 17, 18, 19, 21 or 22 of province 2's talk, played to its end.
void play_romance_ending(uint8_t ending);

// STAND-IN until the music module lands: asks for a song and does nothing.
// Remove with its .cpp when src/music/music.h arrives.
#pragma once
#include <cstdint>

void play_music(uint32_t song);

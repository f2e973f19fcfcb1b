#include "campaign/music_stand_in.h"

// STAND-IN: the music module plays the song.
void play_music(uint32_t) {}

// STAND-IN until the music module lands: remove this header and its .cpp
// then, and include music/music.h where stop_music is called.
#pragma once

// The stop-music sequence.
void stop_music();

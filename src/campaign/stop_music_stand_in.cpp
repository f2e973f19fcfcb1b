#include "campaign/stop_music_stand_in.h"

// STAND-IN: no music plays yet.
void stop_music() {}

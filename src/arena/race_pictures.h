// The race's pictures shared with the ending's triumph: the strip under the
// backdrop, the backdrop itself and the parade's chariots, and the parade.
#pragma once
#include <cstdint>

#include "engine/archive.h"
#include "engine/sprites.h"

extern SpriteImage race_backdrop;
extern SpriteBank parade_sprites;
extern uint8_t race_pictures_loaded;
extern int race_strip_rows;
extern uint16_t banner_frame;

// The caller opens and closes "MRACE" around it.
bool load_race_pictures(const Archive& archive);
void free_race_pictures();

void show_race_backdrop();
void draw_race_banner();
void draw_parade_chariot(int variant, int x, int frame);
// Waits out a 7-tick step from frame_tick, shows back_buffer and reads the
// events: true when a key, a held button or quit ends the picture.
bool show_parade_step();
// The parades that ran with pictures, and the mode of the last.
struct ParadeRecord {
  int runs = 0;
  int last_mode = -1;
};
extern ParadeRecord parade_record;

// The pictures released, the parade record cleared and the banner back to its first frame.
void reset_race_pictures_state();
// Mode 0 after a won race, mode 1 the ending's triumph with ten chariots.
void run_chariot_parade(int mode);

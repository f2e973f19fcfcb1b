// Stand-ins until the chariot race lands: its pictures and its parade, as the
// ending borrows them. They load nothing and draw nothing; they only keep the
// contract (the parade runs only while the pictures are loaded) and count the
// parades, so that the ending's use of them can be checked.
#pragma once
#include <cstdint>

#include "engine/archive.h"

// 1 while the race pictures are loaded.
extern uint8_t race_pictures_loaded;

// Stand-in: marks the pictures loaded without reading the archive; true.
bool load_race_pictures(const Archive& archive);
// Stand-in: clears the mark.
void free_race_pictures();
// Stand-in: nothing without the pictures; otherwise counts the parade and its
// mode (0 after a won race, 1 for the triumph).
void run_chariot_parade(int mode);

// What the stand-in parade saw, for tests.
struct ParadeRecord {
  int runs = 0;
  int last_mode = -1;
};
extern ParadeRecord parade_record;

// The race pictures and the parade record back to the start-up state.
void reset_race_pictures_state();

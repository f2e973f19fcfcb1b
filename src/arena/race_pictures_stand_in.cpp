#include "arena/race_pictures_stand_in.h"

uint8_t race_pictures_loaded = 0;
ParadeRecord parade_record;

// Stand-in until the chariot race lands.
bool load_race_pictures(const Archive&) {
  race_pictures_loaded = 1;
  return true;
}

// Stand-in until the chariot race lands.
void free_race_pictures() { race_pictures_loaded = 0; }

// Stand-in until the chariot race lands.
void run_chariot_parade(int mode) {
  if (!race_pictures_loaded) return;
  ++parade_record.runs;
  parade_record.last_mode = mode;
}

void reset_race_pictures_state() {
  race_pictures_loaded = 0;
  parade_record = {};
}

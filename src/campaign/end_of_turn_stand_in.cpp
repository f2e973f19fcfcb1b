#include "campaign/end_of_turn_stand_in.h"

#include "campaign/campaign_state.h"
#include "campaign/strategic_map.h"

// STAND-IN: the least the map loop needs of a turn.
void run_end_of_turn() {
  set_turn(static_cast<uint16_t>(turn() + 1));
  draw_strategic_map();
}

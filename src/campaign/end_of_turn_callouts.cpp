#include "campaign/end_of_turn_callouts.h"

void show_message_box_stand_in(std::string_view) {}

void draw_strategic_map_stand_in() {}

// The chariot race of the Rome screen's games: set-up, the race and its result.
#pragma once

void run_chariot_race();
// One race frame (without its pacing); the harness and the benchmark call it.
void run_race_frame();
// The player's pointer, buttons and direction keys of one race frame, made
// into the player's command.
void take_player_race_input();

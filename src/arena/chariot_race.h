// The chariot race of the Rome screen's games: set-up, the race and its result.
#pragma once

void run_chariot_race();
// One race frame (without its pacing); the harness and the benchmark call it.
void run_race_frame();

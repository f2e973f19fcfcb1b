// Stage 4 of the end of turn: raider hordes move, fight, spawn and regrow, and
// enemy fleets regrow.
#pragma once
#include "campaign/end_of_turn_callouts.h"

void run_hordes_and_enemy_fleets(const EndOfTurnCallouts& callouts);

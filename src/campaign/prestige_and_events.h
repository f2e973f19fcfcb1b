// Stages 5 to 7 of the end of turn: prestige and rank, the turn counter, the
// treasury and the score; the unrest events; the random events.
#pragma once
#include <cstdint>

#include "campaign/end_of_turn_callouts.h"

// The number of leading rank thresholds below prestige, 0..8.
int rank_for_prestige(int prestige_value);

// Stage 5. Returns true when the turn goes on to the events (from turn 5).
bool settle_prestige_rank_and_treasury(uint32_t turn_income, const EndOfTurnCallouts& callouts);

// Stage 6. Returns true when an unrest event runs, which ends the turn.
bool run_unrest_events(const EndOfTurnCallouts& callouts);

// Stage 7, step 2: draws an event that may still happen; -1 when none can.
int choose_random_event();
// A random event's treasury code applied to the treasury.
void apply_treasury_code(uint8_t code, uint32_t turn_income);
// Stage 7: about one turn in five, a random event.
void run_random_event(uint32_t turn_income, const EndOfTurnCallouts& callouts);

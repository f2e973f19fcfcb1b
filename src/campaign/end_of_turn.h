// One strategic turn, resolved in seven stages over the campaign state.
#pragma once
#include "campaign/end_of_turn_callouts.h"

// Stage 1: popularity recovers; a running unrest event stirs its province.
void recover_popularity_and_stir_unrest();
// Stage 2: legions rest and replenish; the player's fleets become ready.
void replenish_armies_and_fleets();

// Runs all seven stages; returns when the whole turn is resolved.
void run_end_of_turn(const EndOfTurnCallouts& callouts = {});

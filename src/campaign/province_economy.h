// Stage 3 of the end of turn: every province grows, pays its taxes, weighs its
// unrest and loyalty, may revolt, and may rise a grade.
#pragma once
#include <cstdint>

#include "world/campaign_state.h"
#include "campaign/end_of_turn_callouts.h"

// Tax income and new unrest of a province at its tax rate and status; the
// province is not changed. A rate above 4 keeps both as they are.
struct Taxation {
  uint8_t tax_income;
  int8_t unrest;
  int full;  // the income of the highest rate
};
Taxation tax_province(const Province& p, int status);

// The loyalty of province `index` from its population, tax and status (Rome
// from prestige instead), 1..99.
int8_t province_loyalty(int index, int status, int full);

// The revolt of province `index`, which had `status` until now: the legions
// standing there fight, one after another, until one wins.
void run_revolt(int index, int status, const EndOfTurnCallouts& callouts);

// All 27 provinces in order; returns the turn's income.
uint32_t update_provinces(const EndOfTurnCallouts& callouts);

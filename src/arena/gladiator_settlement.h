// After the fight: wins and losses, prestige, the walk-over, the crowd's
// verdict over the fallen gladiator, and recruits in place of the dead.
#pragma once
#include <cstdint>

// A walk-over that has not passed the fallen fighter after this many passes
// ends anyway (a survivor whose frames do not move him on).
constexpr int kWalkOverPassLimit = 400;

enum class Verdict : uint8_t { kSpare, kKill };

// Settles the fight from the fighters' final state and the crowd meter.
void settle_gladiator_fight(int champion, int opponent);

// Prestige for the fight's result alone (before any verdict).
void award_fight_prestige(int champion, int opponent);
// The player's verdict: a click on a box or the up and down keys; a closed
// window spares.
Verdict ask_verdict();
// A recruit under the same name in place of a killed gladiator.
void replace_gladiator(int record);

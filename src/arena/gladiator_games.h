// One gladiator spectacle in Rome: the offer, two hires, the fight in the
// arena, the settlement and the crowd's verdict.
#pragma once

// Changes the treasury, prestige, the gladiators' records, the spectacles
// held, Rome's unrest event and the turn of the last games.
void run_gladiator_games();

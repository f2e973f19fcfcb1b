// STAND-IN until the fleet orders land: returns at once.
#pragma once

// Moves one of the player's fleets at sea position 27..36 to a neighbouring one.
void run_fleet_orders(int position);

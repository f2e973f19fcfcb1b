#include "campaign/fleet_orders_stand_in.h"

// STAND-IN: no fleet order yet.
void run_fleet_orders(int) {}

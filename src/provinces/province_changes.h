// What winning a province writes: the conquest that the revolt battle and the
// war of the talks share, the enemy fleets of a won province, and men who
// join a province's people.
#pragma once
#include <cstdint>

// The province becomes Roman (status 1) at the empire's tax rate and its
// enemy fleets are disbanded. The revolted flag keeps its value.
void conquer_province(int province_index);
// Enemy fleets 3..5 whose home is the province leave the seas.
void disband_enemy_fleets(int province_index);
// Men join the population, which then stands at no more than population_max:
// a population already above it is brought down to it.
void add_to_population(int province_index, int32_t men);

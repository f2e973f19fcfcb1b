// The land battle of a legion against a horde or a province's own troops.
#pragma once

// Horde slot meaning "the province's own troops are the foe".
constexpr int kProvinceTroopsFoe = 255;

// True when the player's army won. The battle writes the survivors back into
// the army, the horde and the province records. A set-up that fails, Escape
// at the menus and quitting count as lost; a horde no longer alive as won.
bool run_land_battle(int province, int army_slot, int horde_slot);

// Setting up a land battle: the foe's values, the pictures, sprite sets and
// tactics of the archive "BATL", both sides' units, the foe's choices and the
// placing of the units.
#pragma once
#include <cstdint>

#include "engine/archive.h"

// Reads the foe's values from the horde (slot 0..13) or from the natives of
// the province (255). False for a horde that is no longer alive.
bool read_foe_values(int province, int horde_slot);
// The battlefield, the seven sprite sets (the foe's recoloured) and the
// tactics member. False when the archive or a sprite set fails.
bool load_battle_resources(int province);
// The same from an open archive: the battlefield and the seven sets (false
// when a set fails), and the tactics member (none when missing or short).
bool load_battle_sets(const Archive& archive, int province);
void read_tactics(const Archive& archive);
// Counts and builds both sides' units for the army; false when they would
// need more than 253 units.
bool build_battle_units(int army_slot);
// The foe's formation by the odds of its style (one draw).
uint8_t choose_foe_formation();
// The foe's tactic, knowing the player's formation (one draw).
uint8_t choose_foe_tactic();
// The DS offset of the tactic record of a formation and tactic.
uint16_t tactic_record(int formation, int tactic);
// Places the units of side s in formation f (mirror 1 for the player).
void deploy_side(int formation, int side, int mirror);
// Gives the side's units their first moves from the tactic record.
void apply_tactic(uint16_t record, int side);
// Writes the names of the formation's tactics 0..3 as the tactic menu's labels.
void label_tactic_menu(int formation);

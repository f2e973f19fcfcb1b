// The pictures of the games: the arena's lower part, the entry picture, the
// selection screen and one gladiator's slot on it.
#pragma once
#include <cstdint>

#include "engine/archive.h"

// Decodes "arenabtm.vtp" into arena_page and keeps its top rows as the arena
// strip; arena_strip_rows is 0 when it does not load.
void load_arena_page(const Archive& archive);
// The picture named at DS:0x7B89 on a cleared screen; nothing when it is missing.
void show_entry_picture(const Archive& archive);

// The background, its lines and its decorations, composed in back_buffer and
// copied to the screen.
void draw_gladiator_selection_screen();

// Slots 0..2 are the top row, 3..5 the bottom row.
enum class Pose : uint8_t { kSmall, kBig };
// A gladiator's name (with the numeral of his generation), his wins and his
// portrait in slot 0..5, into draw_target.
void draw_gladiator_slot(int slot, int record, Pose pose);
// The name as the slot shows it.
std::string_view gladiator_title(int record);

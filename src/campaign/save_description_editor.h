// The line on which the player types a saved game's description.
#pragma once
#include <cstddef>

constexpr size_t kMaxDescriptionLength = 48;

// Pre-fills save_name_edit with the slot's description (at most 47
// characters) and lets the player edit it on the slot's row of the open slot
// menu. True when Enter accepted it (an empty line then holds the game data's
// default description); false for Escape or a closed window.
bool edit_save_description(int slot);

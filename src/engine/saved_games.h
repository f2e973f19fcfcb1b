// Saved games: blocks of the data-segment image listed by the image's own table.
#pragma once
#include <string_view>

// Reads a saved game of the game directory into ds_image; false leaves the
// image unchanged.
bool load_saved_game(std::string_view file_name);

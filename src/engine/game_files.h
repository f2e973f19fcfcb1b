// Files of the game directory.
#pragma once
#include <string_view>

#include "engine/bytes.h"

constexpr size_t kGameDirSize = 1024;
extern char game_dir[kGameDirSize];

// Sets `game_dir`, cut at 1023 bytes.
void set_game_dir(std::string_view dir);

// Reads game_dir + "/" + name whole, trying the name as given, in upper case and
// in lower case. Names longer than 255 bytes give none; an empty file is a success.
MaybeBytes read_game_file(std::string_view name);

// Reads a whole file at a path; none when it cannot be opened or read whole.
MaybeBytes read_whole_file(const char* path);

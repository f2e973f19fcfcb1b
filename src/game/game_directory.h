// Finding the game directory and taking the data-segment image out of it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/bytes.h"

// The longest texts the start-up assembles; longer ones are cut.
constexpr size_t kBasePathLimit = 1099;
constexpr size_t kProbePathLimit = 1199;
constexpr size_t kMissingDataMessageLimit = 1399;

// True when directory + "/OVL0.OVL" opens for reading.
bool game_data_present(std::string_view directory);
// The probe: ".", the program's base path, then up to three directories above
// it. Empty when none holds the game data.
std::string find_game_directory();

// Copies "OVL0.OVL" bytes into ds_image; false when the file is too short.
constexpr size_t kOvlImageOffset = 0xB400;
constexpr size_t kOvlMinimumSize = 0xC400;
bool copy_image_from_ovl(const Bytes& file);

// The fatal message when no game data is found; directory null: the probe failed.
std::string missing_game_data_message(const std::string* directory);

// The text cut to at most limit bytes.
std::string cut(std::string text, size_t limit);

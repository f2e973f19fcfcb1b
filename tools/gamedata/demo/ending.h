// The demo's ending: the texts of the career summary at their places and the
// text of the second box.
#pragma once
#include <string_view>

#include <string>

#include "engine/bytes.h"
#include "gamedata/image_builder.h"

namespace gamedata {

constexpr std::string_view kDemoEndingText =
    "All the provinces of the world are Roman.\n"
    "The Senate and the people of Rome grant\n"
    "you a triumph through the streets\n"
    "of the city.";

void write_demo_ending_texts(ImageBuilder& image);

// A saved game of the demo one end of turn short of the highest rank: every
// province Roman, prestige past the last threshold, no raiders left, an early
// turn (no events yet) and a career to sum up.
constexpr int kEveOfTriumphSlot = 8;
constexpr std::string_view kEveOfTriumphDescription = "ON THE EVE OF TRIUMPH";
Bytes eve_of_triumph_save();
// Writes it as the slot's file into the game directory.
void write_eve_of_triumph_save(const std::string& directory);

}  // namespace gamedata

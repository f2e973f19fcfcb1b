// The race's result: the placing of the four chariots and what it pays.
#pragma once
#include <array>

// The chariots in finishing order (earlier finish first, then the longer
// distance in the current lap), found by six comparisons; a dead heat takes
// one draw of the generator and is decided by the comparison's fixed rule.
std::array<int, 4> place_chariots();

// Applies the result to the campaign (without the message boxes and the
// parade) and returns the player's place 0..3, or -1 when the player did not
// finish.
int settle_race_result(const std::array<int, 4>& order);
int player_place(const std::array<int, 4>& order);

// The whole result step: the placing, the message box, the campaign changes,
// the parade for a win and the release of the race pictures.
void show_race_result();

// Everything the chariot race needs before the start: the rivals, the horse,
// the preparations, the wager, the starting grid and the track map's path.
#pragma once
#include <array>
#include <cstdint>

#include "arena/chariot_race_state.h"

struct TrackPoint {
  uint16_t x, y;  // 0xFFFF: none
};
using TrackPath = std::array<TrackPoint, kLapUnits>;

// Draws the rivals unless they were drawn this turn; marks all four running.
void draw_race_rivals();
// Buys horse grade 0..2 for the player: false when the treasury is short.
bool buy_race_horse(int grade);

enum class Purchase { bought, no_money, sold_out };
// The preparation menu's items 0..2 (slow a rival, a faster horse, more
// lashes), paid from the treasury as it stands.
Purchase buy_preparation(int item);

// The betting menu's items 0..2 (raise, lower, maximum).
void change_wager(int item);
// The betting line under the menu.
std::string bet_line();

// The four chariots on the starting grid, in lanes from one draw.
void place_chariots_on_grid();
void build_track_path(TrackPath& path);

extern TrackPath track_path;
// The whole set-up from the archive to the track screen: true when the race
// is to be run. Money spent before a cancel stays spent.
bool prepare_chariot_race();
// Releases the race's banks and pictures (after the race or on a cancel).
void release_race_banks();

// The race's screens outside the chariots: the header with the track map,
// the team cards, the gauges and bars under the track, the lap marker, dust.
#pragma once
#include "engine/sprites.h"

struct RaceBanks {
  SpriteBank race_sprites, lap_markers, crash_sprites;
  SpriteImage header;
};
extern RaceBanks race_banks;

void draw_race_header();
void draw_rival_team_card(int team);
void draw_race_gauges();
void draw_lash_bar();
void draw_hit_point_bar();
void draw_lap_marker();
void scatter_race_dust();
void draw_race_dust(bool advance);
void draw_track_screen();

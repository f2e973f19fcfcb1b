// The arena during a fight: the fighters over the arena strip, the health
// bars, and the crowd meter with its bar and songs.
#pragma once
#include <cstdint>

#include "arena/arena_state.h"

// One frame of a set with its hot spot at (x, y) into draw_target; nothing
// for an index outside the set.
void draw_sprite_at(const SpriteBank& set, int32_t index, int32_t x, int32_t y);

// The arena strip into back_buffer from row 126 on.
void copy_arena_strip();
// Rows top..199 of back_buffer in one colour, which becomes draw_colour.
void clear_back_buffer(uint8_t colour);

// The strip into back_buffer, both fighters over it, and rows 126..185 to the
// screen.
void draw_arena_fighters();

// The health bars along the bottom of the arena, into draw_target.
constexpr int kHealthBarTop = 188;
constexpr int kHealthBarBottom = 193;
void draw_player_health_bar();
void draw_opponent_health_bar();

// The crowd's box and bar at the top of the arena.
constexpr int kCrowdBarLeft = 82;
constexpr int kCrowdBarRight = 221;
constexpr int kCrowdBarTop = 13;
constexpr int kCrowdBarBottom = 17;
constexpr int32_t kCrowdMeterMax = 30;
void draw_crowd_box();
void draw_crowd_bar();
// Moves the meter within 0..30 and redraws the bar; four rises or falls in a
// row raise or lower the crowd's level and change the song.
void change_crowd_meter(int32_t delta);

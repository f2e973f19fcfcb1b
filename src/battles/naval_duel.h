// The duel of the two flagships: movement in 8.8 fixed point, speed levels and
// turning, the scrolling sea, the hull shapes, ramming, the grapple, the arrow
// volleys and the heavy missile. Each activity runs on its own tick timer.
#pragma once
#include <cstdint>

#include "engine/rect.h"

// Ship distance and both bearings from the positions.
void update_distance_and_bearings();
// Moves the point whose i16 x, y are at `position` (fractions at `fraction`)
// `speed` units along `heading`.
void move_point(uint16_t position, uint16_t fraction, int heading, int speed);
void move_ship(int s);
void update_speed_level(int s);
// Both ships' turn requests, the player's ship first.
void turn_ships();
// Keeps both ships inside the visible sea by shifting everything; returns the
// border bits of the ships that run off it at opposite edges.
uint8_t scroll_border();
// ship_box of both ships from their hull frames.
void update_ship_boxes();
// The point lies in ship s's box and one of its hull circles.
bool hull_hit(int s, int px, int py);
// The rammer's bow against the other's hull: damage, and the contact bits.
uint8_t ram_test();
// Draws the swinging grapple of ship s; its contact bit when the tip touches
// the other ship.
uint8_t swing_grapple(int s);
// A ship in range with its crew and no weapon in the air looses a volley.
void start_volleys();
void update_arrows(int s);
void fire_heavy_missile(int s);
void update_heavy_missile(int s);

// Hull circle k (0..4) of ship s: offset from the ship and radius.
struct HullCircle {
  int dx, dy, r;
};
HullCircle hull_circle(int s, int k);
// The rectangle of a frame drawn with its hot spot at (x, y), or the point.
Rect frame_rect_at(const struct SpriteFrame* frame, int x, int y);

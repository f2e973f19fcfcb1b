/*
 * Draws the gladiator fight. The arena strip is copied into back_buffer, both fighters are drawn
 * over it, and the finished rows are copied to the screen. The health and crowd bars are filled
 * run by run within clip_bottom. Each change of the crowd meter redraws its bar and counts rises
 * or falls in a row; four in a row shift the crowd level and play the song that the image gives
 * for that level.
 */
#include "arena/arena_drawing.h"

#include <algorithm>
#include <cstring>

#include "arena/gladiator_data.h"
#include "arena/gladiator_fight.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "music/music.h"

namespace {

constexpr uint8_t kHealthColour = 4;
constexpr uint8_t kLostHealthColour = 54;
constexpr uint8_t kCrowdColour = 15;

void draw_fighter(const SpriteBank& set, const FighterState& f) {
  draw_sprite_at(set, frame_of(f).sprite(), f.x, static_cast<int32_t>(f.y));
}

// 2.56 pixels a point of health.
int32_t health_length(int8_t health) { return std::max<int32_t>(health, 0) * 64 / 25; }

// Fills xa..xb on every bar row from kHealthBarTop down to the lower of clip_bottom and
// kHealthBarBottom, so a clip above row 188 draws nothing.
void health_rows(uint8_t colour, int32_t xa, int32_t xb) {
  for (int y = kHealthBarTop; y <= std::min<int>(clip_bottom, kHealthBarBottom); ++y) draw_row_run(colour, y, xa, xb);
}

}  // namespace

// The index is checked against both ends of the set, so a frame number outside the bank draws
// nothing instead of reading past the frames.
void draw_sprite_at(const SpriteBank& set, int32_t index, int32_t x, int32_t y) {
  if (index < 0 || static_cast<size_t>(index) >= set.frame_count()) return;
  draw_frame(set.frames[static_cast<size_t>(index)], x, y);
}

void copy_arena_strip() {
  // Copies only arena_strip_rows rows, clamped to 0..74 so that a bad count neither goes negative
  // nor runs past the strip.
  std::memcpy(back_buffer + kArenaStripTop * kScreenWidth, arena_strip,
              static_cast<size_t>(std::clamp(arena_strip_rows, 0, kArenaStripMaxRows)) * kScreenWidth);
}

void clear_back_buffer(uint8_t colour) {
  draw_colour = colour;
  // Starts at clip_top(), so rows above it keep their contents.
  for (int y = clip_top(); y < kScreenHeight; ++y) std::memset(back_buffer + y * kScreenWidth, colour, kScreenWidth);
}

void draw_arena_fighters() {
  copy_arena_strip();
  // The caller's draw_target is saved and restored, while the fighters always go into back_buffer.
  uint8_t* target = draw_target;
  draw_target = back_buffer;
  // When the opponent shows its defeated frame, it is drawn last and lies over the player;
  // otherwise the player is drawn last and lies over the opponent.
  if (fighter_opponent.frame == fighter_opponent.defeated_frame) {
    draw_fighter(player_fighter_sprites, fighter_player);
    draw_fighter(opponent_fighter_sprites, fighter_opponent);
  } else {
    draw_fighter(opponent_fighter_sprites, fighter_opponent);
    draw_fighter(player_fighter_sprites, fighter_player);
  }
  draw_target = target;
  constexpr int kLastRow = 185;
  // Rows 126..185 go to the screen, stopping above the health bars, which start at row 188.
  std::memcpy(vga_screen + kArenaStripTop * kScreenWidth, back_buffer + kArenaStripTop * kScreenWidth,
              static_cast<size_t>(kLastRow - kArenaStripTop + 1) * kScreenWidth);
}

void draw_player_health_bar() {
  // The player's bar grows leftward from column 319. At health 25, l is 64, so columns 255..319
  // take the health colour, and the lost-health run goes from 255 toward 191. Negative health
  // counts as 0.
  int32_t l = health_length(fighter_player.health);
  health_rows(kHealthColour, std::max(319 - l, 0), 319);
  health_rows(kLostHealthColour, 319 - l, 191);
}

void draw_opponent_health_bar() {
  // The opponent's bar grows rightward from column 0. Health 50 gives l = 128, a full bar, so the
  // lost-health run from 128 to 128 is empty.
  int32_t l = health_length(fighter_opponent.health);
  health_rows(kHealthColour, 0, std::min(l, 319));
  health_rows(kLostHealthColour, l, 128);
}

void draw_crowd_box() { draw_bevel_box(kPanelFill, 79, 10, 234, 20, 0); }

void draw_crowd_bar() {
  // Rows are limited by the clip at both ends, and nothing is drawn when the clip leaves out the
  // whole bar.
  int top = std::max(clip_top(), kCrowdBarTop);
  int bottom = std::min<int>(clip_bottom, kCrowdBarBottom);
  if (top > bottom) return;
  // The meter is scaled to at most 145 columns; a meter of 15 gives 72 filled columns from
  // kCrowdBarLeft, and the rest is drawn in panel colour.
  int32_t b = std::min<int32_t>(crowd_meter * 145 / kCrowdMeterMax, 145);
  for (int y = top; y <= bottom; ++y) {
    draw_row_run(kCrowdColour, y, kCrowdBarLeft, kCrowdBarLeft + b);
    draw_row_run(kPanelFill, y, kCrowdBarLeft + b, kCrowdBarRight);
  }
  draw_colour = kPanelFill;
}

void change_crowd_meter(int32_t delta) {
  // Any delta saturates at 0 or 30 before the bar is redrawn.
  crowd_meter = std::clamp(crowd_meter + delta, 0, kCrowdMeterMax);
  draw_crowd_bar();
  bool turned = false;
  // A delta of zero counts as a fall.
  if (delta > 0) {
    crowd_falls = 0;
    // A rise resets the run of falls. The fourth rise in a row moves the level from 0 to 1 or from
    // 1 to 2, and the level stays at 2 after that.
    if (crowd_rises++ == 3) {
      crowd_rises = 0;
      crowd_level = crowd_level == 0 ? 1 : 2;
      turned = true;
    }
  } else {
    crowd_rises = 0;
    // The fourth fall in a row moves the level from 2 to 1 or from any other level to 0.
    if (crowd_falls++ == 3) {
      crowd_falls = 0;
      crowd_level = crowd_level == 2 ? 1 : 0;
      turned = true;
    }
  }
  // The level, clamped to 0..2, selects one of three song numbers stored in the image from
  // kCrowdSongs.
  if (turned) play_music(ds_u8(static_cast<uint16_t>(kCrowdSongs + std::clamp(crowd_level, 0, 2))));
}

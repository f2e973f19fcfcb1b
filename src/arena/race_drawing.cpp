/*
 * Draws the race screen's panel and gauges and the dust streaks over the track. The dust lives in
 * ds_ storage as ten six-byte records of x, y and a 16-bit pattern, plus a carry byte.
 * scatter_race_dust fills these before draw_race_dust reads them. The gauges read the player's
 * chariot and keep to clip_bottom, so they draw only the rows the clip leaves open.
 */
#include "arena/race_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "arena/chariot_race_state.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/random.h"
#include "engine/text.h"
#include "world/campaign_state.h"

RaceBanks race_banks;

namespace {

constexpr uint16_t kDustStreaks = 0xAA78;
constexpr int kDustStreakCount = 10;
constexpr uint16_t kDustCarry = 0x83EA;
constexpr uint16_t kDustRowMasks = 0x8D0C;

// Draws three rows from rows_from: colour from x 199 to 199 + w, capped at 319, then colour 7 up
// to 309. For example, w = 22 gives 199..221, then 221..309.
void bar(int rows_from, int w, uint8_t colour) {
  for (int y = rows_from; y <= rows_from + 2 && y <= clip_bottom; ++y) {
    draw_row_run(colour, y, 199, std::min(199 + w, 319));
    draw_row_run(7, y, std::min(199 + w, 309), std::min(std::max(199 + w, 309), 319));
  }
}

// x is 5 plus a multiple of 4, up to 309; y is 45, or any of 45..153 when anywhere is set; the
// pattern is a random 16-bit mask.
void restart_streak(int k, bool anywhere) {
  const uint16_t at = static_cast<uint16_t>(kDustStreaks + 6 * k);
  ds_set_u16(at, static_cast<uint16_t>(5 + 4 * random_below(77)));
  ds_set_i16(static_cast<uint16_t>(at + 2), static_cast<int16_t>(anywhere ? 45 + random_below(109) : 45));
  ds_set_u16(static_cast<uint16_t>(at + 4), random_below(65535));
}

}  // namespace

void draw_race_header() {
  draw_frame(race_banks.header.frame, 0, 0);
  draw_colour = 17;
  if (clip_bottom > 60) fill_clipped(17, 0, 61, 319, std::min<int>(clip_bottom, 199));
}

void draw_rival_team_card(int team) {
  // Four bytes per team, x then y; team & 3 keeps the index in 0..3.
  const uint16_t at = static_cast<uint16_t>(kCardPositions + 4 * (team & 3));
  const int x = ds_i16(at), y = ds_i16(static_cast<uint16_t>(at + 2));
  draw_bevel_box(26, x, y, x + 100, y + 80, 1);
  text_colour = chariot_word(kTeamColours, team);
  const Chariot c(team);
  const int line = current_font().height() + current_font().line_gap();
  draw_text_middle(name_string(c.driver()), x + 50, y + 6);
  if (team < kPlayerChariot)
    draw_text_middle(ds_string_at(static_cast<uint16_t>(kStyleTexts + 2 * (ds_u8(static_cast<uint16_t>(kRivalStyles + team)) % 3))),
                     x + 50, y + line + 6);
  draw_text_middle(ds_string_at(static_cast<uint16_t>(kGradeTexts + 2 * grade_index(c.horse_grade()))), x + 50, y + 74 - line);
  draw_bank_frame(race_banks.race_sprites, grade_byte(kGradeCardSprites, c.horse_grade()), x + 33, y + 36);
}

void draw_race_gauges() {
  const Chariot player(kPlayerChariot);
  if (player.state() == kStateCrashing) return;
  if (clip_bottom >= 183) {
    // A speed of 65 gives a bar 55 wide, from 14 to 69, then colour 7 up to 124.
    const int w = 11 * player.speed() / 13;
    for (int y = 183; y <= std::min<int>(clip_bottom, 186); ++y) {
      draw_row_run(2, y, 14, 14 + w);
      draw_row_run(7, y, std::min(14 + w, 124), std::max(14 + w, 124));
    }
  }
  const int m = std::min(std::abs(chariot_x(kPlayerChariot)) / 16, 15);
  // The distance in sixteenths is capped at 15, so the marker lies between column 63 (m = 0) and
  // column 114 (m = 15).
  const int column = 13 + 440 * (m + 15) / 130;
  for (int y = 183; y <= 186; ++y)
    if (y <= clip_bottom) put_clipped_pixel(column, y, 4);
  draw_colour = 4;
}

void draw_lash_bar() {
  const int lashes = Chariot(kPlayerChariot).lashes();
  // A negative count draws an empty bar. Here 6 lashes give 11 pixels; on the next bar, 4 hit
  // points give 22.
  bar(179, lashes < 0 ? 0 : 11 * lashes / 6, 4);
}

void draw_hit_point_bar() {
  const int hp = Chariot(kPlayerChariot).hit_points();
  bar(188, hp < 0 ? 0 : 11 * hp / 2, 1);
}

void draw_lap_marker() {
  // A negative lap count shows frame 0.
  draw_bank_frame(race_banks.lap_markers, std::max<int>(ds_i8(kLeaderLaps), 0), 134, 185);
}

void scatter_race_dust() {
  for (int k = 0; k < kDustStreakCount; ++k) restart_streak(k, true);
}

void draw_race_dust(bool advance) {
  int step = 0;
  if (advance) {
    // Speed adds to the carried remainder: speed 40 with a carry of 10 makes 50, a step of 3 rows
    // and a carry of 2.
    const int c = Chariot(kPlayerChariot).speed() + ds_u8(kDustCarry);
    ds_set_u8(kDustCarry, static_cast<uint8_t>(c % 16));
    step = c / 16;
  }
  for (int k = 0; k < kDustStreakCount; ++k) {
    const uint16_t at = static_cast<uint16_t>(kDustStreaks + 6 * k);
    const int x = ds_u16(at);
    const int y = ds_i16(static_cast<uint16_t>(at + 2));
    uint16_t pattern = ds_u16(static_cast<uint16_t>(at + 4));
    int row = y;
    // A streak starting in rows 46..61 loses its bits above row 61 through a left shift and is
    // drawn from 61; at y = 58 it shifts by 3.
    if (y >= 46 && y <= 61) {
      pattern = static_cast<uint16_t>(pattern << (61 - y));
      row = 61;
    }
    // A streak starting in the track's lowest rows is thinned by the mask of
    // its starting row, once for its whole length.
    if (y >= 155 && y <= 169) pattern &= ds_u16(static_cast<uint16_t>(kDustRowMasks - 2 * y));
    if (x <= 318 && y >= 46 && y <= 169) {
      // Top bit first, one row per bit, with each set bit drawn as a two-pixel dash.
      for (int bit = 15; bit >= 0; --bit, ++row) {
        if ((pattern >> bit) & 1) {
          put_clipped_pixel(x, row, 82);
          put_clipped_pixel(x + 1, row, 86);
        }
      }
    }
    ds_set_i16(static_cast<uint16_t>(at + 2), static_cast<int16_t>(y + step));
    // A streak past row 170 starts over at row 45 in a new column.
    if (y + step > 170) restart_streak(k, false);
  }
}

// Paints the whole panel on vga_screen, boxes and labels first and gauges last.
void draw_track_screen() {
  draw_target = vga_screen;
  draw_race_header();
  draw_bevel_box(0, 1, 171, 318, 198, 1);
  draw_bevel_box(26, 11, 180, 127, 189, 0);
  draw_bevel_box(26, 196, 176, 312, 184, 0);
  draw_bevel_box(26, 196, 185, 312, 193, 0);
  select_font(kActionFont);
  text_colour = 15;
  draw_text(ds_text(kStatusLabels[0]), 7, 181);
  draw_text(ds_text(kStatusLabels[1]), 191, 177);
  draw_text(ds_text(kStatusLabels[2]), 191, 186);
  select_font(kDefaultFont);
  draw_race_gauges();
  draw_lash_bar();
  draw_hit_point_bar();
  draw_lap_marker();
}

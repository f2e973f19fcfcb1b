/*
 * Draws the naval battle screen into whichever buffer draw_target names: the sea, the bottom panel
 * with hull bars, the crew or speed text and the fleet counts, and each flagship as oars under
 * hull under fire. draw_battle_screen resets the duel timers and paints the whole screen directly.
 * It then copies that screen to the back buffer, which stays the target for every later per-pass
 * redraw. The status and count painters open the clip to row 199 and leave it at kSeaBottom, so
 * later sea drawing cannot reach the panel. A burning ship loses its hull points here, as it is
 * drawn.
 */
#include "battles/naval_drawing.h"

#include <algorithm>
#include <string>

#include "battles/naval_duel.h"
#include "battles/naval_state.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/random.h"
#include "engine/text.h"
#include "world/campaign_state.h"

namespace {

// Decimal text of a number, cut to 11 characters.
std::string decimal(int64_t v) {
  std::string s = std::to_string(v);
  if (s.size() > 11) s.resize(11);
  return s;
}

// Right-aligns the number by starting its text one text width left of `right`.
void draw_number_ending_at(int64_t v, int right, int y) {
  std::string s = decimal(v);
  draw_text(s, right - static_cast<int32_t>(text_width(s)), y);
}

struct OarFrame {
  const SpriteBank* set;
  int frame;
};

// Headings 0..7 take oar frames from the low bank and 8..15 from the high bank. A high heading's
// table start sits 56 past that bank's numbering, so 56 comes off. The oar frame, 0..6, is added
// to the heading's first frame.
OarFrame oar_frame_of(int heading, int oar) {
  int h = heading & 15;
  int first = table_u8(kOarFrameByHeading, h);
  if (h < 8) return {&naval_oars_low, first + oar};
  return {&naval_oars_high, first + oar - 56};
}

// A missing frame yields an all-zero rectangle rather than the point, and that rectangle still
// enters ship_bounds' min and max.
Rect frame_rect_or_zero(const SpriteFrame* frame, int x, int y) {
  if (!frame) return {0, 0, 0, 0};
  return frame_rect_at(frame, x, y);
}

}  // namespace

void clear_sea() { fill_range_clipped(kSeaColour, 0, clip_top(), 319, std::min<int>(clip_bottom, kSeaBottom)); }

void draw_sprite(const SpriteBank& set, int frame, int x, int y) {
  if (const SpriteFrame* f = naval_frame(set, frame)) draw_frame(*f, x, y);
}

void draw_oar_frame(int ship) {
  NavalShip s(ship);
  OarFrame o = oar_frame_of(s.heading(), s.oar_frame());
  draw_sprite(*o.set, o.frame, s.x(), s.y());
}

void draw_ship_effects(int ship) {
  NavalShip s(ship);
  draw_sprite(naval_hulls(ship), s.heading(), s.x(), s.y());
  uint8_t fire = s.fire_counter();
  if (fire == 0) return;
  s.set_fire_counter(static_cast<uint8_t>(fire - 1));
  // The hull point goes when the counter being used up is 1, 17, 33 and so on. A counter set to 40
  // costs three points, at 33, 17 and 1, before the fire goes out.
  if ((fire & 15) == 1) s.set_hull(static_cast<int8_t>(s.hull() - 1));
  // The fire sprite cycles through effect frames 48, 49 and 50.
  s.set_fire_frame(static_cast<uint8_t>(s.fire_frame() >= 2 ? 0 : s.fire_frame() + 1));
  draw_sprite(naval_effects, s.fire_frame() + 48, s.x(), s.y());
}

void draw_ship(int ship) {
  draw_oar_frame(ship);
  draw_ship_effects(ship);
}

Rect ship_bounds(int ship) {
  NavalShip s(ship);
  Rect hull = frame_rect_or_zero(naval_frame(naval_hulls(ship), s.heading()), s.x(), s.y());
  // Oar frame 6 is the resting position, the one place_flagships sets and a stopping ship waits
  // for.
  OarFrame o = oar_frame_of(s.heading(), 6);
  Rect oars = frame_rect_or_zero(naval_frame(*o.set, o.frame), s.x(), s.y());
  return {std::min(hull.x0, oars.x0), std::min(hull.y0, oars.y0), std::max(hull.x1, oars.x1),
          std::max(hull.y1, oars.y1)};
}

void animate_result_sprite(int i) {
  if (naval_survivors.frame_count() == 0) return;
  // Each boat has its own i16 x, i16 y and u8 frame cell in the data segment, spaced by its index.
  auto x_at = static_cast<uint16_t>(kSurvivorX + 2 * i), y_at = static_cast<uint16_t>(kSurvivorY + 2 * i);
  auto frame_at = static_cast<uint16_t>(kSurvivorFrame + i);
  int x = ds_i16(x_at), y = ds_i16(y_at);
  draw_colour = kSeaColour;
  // The edges go in as an ordered range, which is empty for a boat wholly
  // below the clip or off the left edge, so such a boat wipes nothing.
  fill_range_clipped(kSeaColour, std::max(x, 5) - 5, std::max(clip_top(), y - 3), std::min(x, 315) + 4,
                     std::min<int>(y + 2, clip_bottom));
  // The boat drifts one pixel right per call, after its old image has been wiped.
  x += 1;
  ds_set_i16(x_at, static_cast<int16_t>(x));
  uint8_t frame = ds_u8(frame_at);
  draw_sprite(naval_survivors, frame, x, y);
  // Frames 2, 3 and 4 loop. From 4, about one call in ten (6554 of 65536) goes on through 5, 6 and
  // 7 and back by 0 and 1.
  if (frame == 7) frame = 0;
  else if (frame == 4) frame = random_below(65536) < 6554 ? 5 : 2;
  else ++frame;
  ds_set_u8(frame_at, frame);
}

void draw_naval_status() {
  top_panel_clip = 0;
  clip_bottom = 199;
  for (int s = 0; s < 2; ++s) {
    NavalShip ship(s);
    // A hull at or below zero is set to exactly zero and the crew is lost with it; run_duel looks
    // for this zero.
    if (ship.hull() < 1) {
      ship.set_hull(0);
      ship.set_crew(0);
    }
  }
  // The bars are scaled so 60 hull points fill 115 pixels; hull 30 gives 57. The computer's bar
  // grows right from x 0 and the player's grows left from x 319, each followed by panel fill
  // toward the middle box.
  int lc = computer_ship().hull() * 115 / 60;
  int lp = player_ship().hull() * 115 / 60;
  for (int y = 190; y <= 196; ++y) {
    draw_row_run(4, y, 0, lc);
    draw_row_run(kPanelFill, y, lc, 115);
    draw_row_run(4, y, 319 - lp, 319);
    draw_row_run(kPanelFill, y, 319 - lp, 204);
  }
  fill_clipped(kPanelFill, 119, 193, 199, 199);
  text_colour = 0;
  uint8_t timer = ds_u8(kStatusMessageTimer);
  // A speed-level change by the player sets this timer to 10, so the level text replaces the crew
  // line for ten draws.
  if (timer != 0) {
    ds_set_u8(kStatusMessageTimer, static_cast<uint8_t>(timer - 1));
    draw_text_middle(ds_text(table_u16(kSpeedLevelTexts, player_ship().speed_level())), 159, 193);
  } else {
    draw_text_middle(ds_text(kCrewLine), 159, 193);
    draw_text(decimal(player_ship().crew()), 174, 193);
    draw_number_ending_at(computer_ship().crew(), 144, 193);
  }
  top_panel_clip = 0;
  clip_bottom = kSeaBottom;
}

void draw_fleet_counts(int player_fleet, int enemy_fleet) {
  uint32_t player_total = Fleet(player_fleet).total_ships(), enemy_total = Fleet(enemy_fleet).total_ships();
  // The totals are also kept as 16-bit cells at kFleetTotals, the player's first; the drawn
  // numbers use the full values.
  ds_set_u16(kFleetTotals, static_cast<uint16_t>(player_total));
  ds_set_u16(kFleetTotals + 2, static_cast<uint16_t>(enemy_total));
  top_panel_clip = 0;
  clip_bottom = 199;
  draw_colour = kPanelFill;
  text_colour = 0;
  int top = 187 + active_font.yoffset(0);
  int bottom = std::min(top + active_font.height - 1, 199);
  // The two number boxes, x 119..144 and 174..199, are cleared over one font height, and only when
  // the font has rows.
  if (active_font.height > 0) {
    fill_clipped(kPanelFill, 174, top, 199, bottom);
    fill_clipped(kPanelFill, 119, top, 144, bottom);
  }
  draw_text(decimal(player_total), 174, 187);
  draw_number_ending_at(enemy_total, 144, 187);
  clip_bottom = kSeaBottom;
}

void draw_battle_screen(int player_fleet, int enemy_fleet) {
  uint32_t now = current_tick();
  naval_frame_timer = now;
  // Every duel timer starts from now, so the first move, turn, weapon and round waits run their
  // full length. Row 0 resets eight entries and row 1 seven.
  for (int k = 0; k < 8; ++k) naval_timers[0][k] = now;
  for (int k = 0; k < 7; ++k) naval_timers[1][k] = now;
  draw_target = vga_screen;
  clear_sea();
  if (clip_bottom > kSeaBottom) draw_row_run(0, 186, 0, 319);
  draw_colour = kPanelFill;
  // Drawn again after the break-off question's yes, the clip still ends at the
  // sea's last row: the status rows are then none, and the sea stays whole.
  fill_range_clipped(kPanelFill, 0, 187, 319, std::min<int>(clip_bottom, 199));
  text_colour = 0;
  select_font(kActionFont);
  draw_text_middle(ds_text(kStatusTitle), 159, 187);
  draw_naval_status();
  draw_fleet_counts(player_fleet, enemy_fleet);
  draw_ship(kPlayerShip);
  draw_ship(kComputerShip);
  // The finished screen becomes the back buffer's starting image; finish_duel_pass later copies
  // the back buffer onto the screen after each drawn pass.
  std::copy(vga_screen, vga_screen + kPageSize, back_buffer);
  draw_target = back_buffer;
}

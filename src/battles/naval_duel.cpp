/*
 * Runs the flagship duel's mechanics on ship records reached through NavalShip, each activity on
 * its own per-ship tick timer. Positions are i16 pixels with signed 8.8 fractions, which
 * move_point advances along one of 16 headings. move_ship, update_speed_level and turn_ships
 * change them at rates set by per-type tables. scroll_border shifts ships, missiles and arrows
 * together so both flagships stay on the visible sea. update_ship_boxes must run before the hit
 * tests, which check a hull-frame box before five hull circles, and ramming, the grapple, the
 * volleys and the missile then cost hull and crew or report contact bits.
 */
#include "battles/naval_duel.h"

#include <algorithm>
#include <cstdlib>

#include "battles/naval_state.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "music/music.h"

namespace {

// Unsigned subtraction keeps both tests correct across a wrap of the tick counter.
bool elapsed_more_than(uint32_t stamp, uint32_t ticks) { return current_tick() - stamp > ticks; }
bool elapsed_at_least(uint32_t stamp, uint32_t ticks) { return current_tick() - stamp >= ticks; }

int16_t step_x(int heading) { return table_i16(kHeadingStepX, heading & 15); }
int16_t step_y(int heading) { return table_i16(kHeadingStepY, heading & 15); }

// Squared distances of the hull tests are compared as 16-bit numbers.
uint16_t sq16(int32_t v) { return static_cast<uint16_t>(v * v); }

bool boxes_overlap(int16_t ax0, int16_t ay0, int16_t ax1, int16_t ay1, int16_t bx0, int16_t by0, int16_t bx1,
                   int16_t by1) {
  if (std::min(ay1, by1) < std::max(ay0, by0)) return false;
  if (std::min(ax1, bx1) < std::max(ax0, bx0)) return false;
  return true;
}

bool box_overlaps_ship(const Rect& r, NavalShip ship) {
  return boxes_overlap(r.x0, r.y0, r.x1, r.y1, ship.box(0), ship.box(1), ship.box(2), ship.box(3));
}

// A circle of radius r at (cx, cy) meets the hull when (r + c.r)² >= dx² + dy² for any of the five
// circles. The squares and their sum wrap at 65536, so dx 300 counts as 24464. Each caller
// therefore requires a box overlap first.
bool circle_meets_hull(int cx, int cy, int r, NavalShip ship) {
  for (int k = 0; k < 5; ++k) {
    HullCircle c = hull_circle(ship.index(), k);
    int32_t dx = ship.x() + c.dx - cx;
    int32_t dy = ship.y() + c.dy - cy;
    if (sq16(r + c.r) >= static_cast<uint16_t>(sq16(dx) + sq16(dy))) return true;
  }
  return false;
}

// The visible sea is x 1..318 and y 1..184.
bool off_the_sea(int x, int y) { return x < 1 || x > 318 || y < 1 || y > 184; }

uint16_t clamp_sub(uint16_t value, uint32_t loss) { return loss >= value ? 0 : static_cast<uint16_t>(value - loss); }

// Integer square root by Newton's method from 140, as the distance is taken.
uint32_t newton_root(uint64_t n) {
  if (n == 0) return 0;
  uint64_t k = 140;
  for (int i = 0; i < 20; ++i) {
    uint64_t next = (n / k + k) / 2;
    if (next == 0) return 0;
    if (next == k) break;
    k = next;
  }
  // The result is whichever of k-1, k and k+1 has its square nearest n, so the root is rounded,
  // not floored. For n 120 the loop swings between 10 and 11 until the 20-pass cap ends it, and 11
  // is chosen because 121 is nearer than 100.
  auto err = [n](uint64_t v) {
    uint64_t sq = v * v;
    return sq > n ? sq - n : n - sq;
  };
  uint64_t best = k;
  if (k > 0 && err(k - 1) < err(best)) best = k - 1;
  if (err(k + 1) < err(best)) best = k + 1;
  return static_cast<uint32_t>(best);
}

}  // namespace

Rect frame_rect_at(const SpriteFrame* frame, int x, int y) {
  // Without a frame the rectangle is the bare point. Otherwise the hot spot is subtracted, giving
  // x0 = x - hot_x and x1 = x0 + width.
  if (!frame) return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(y)};
  int x0 = x - frame->hot_x, y0 = y - frame->hot_y;
  return {static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x0 + frame->width),
          static_cast<int16_t>(y0 + frame->height)};
}

HullCircle hull_circle(int s, int k) {
  NavalShip ship(s);
  // The circle set is picked by heading plus ship type, and k steps through five consecutive
  // entries. Rows 0, 1 and 2 of hull_shapes hold dx, dy and radius.
  int c = table_u8(kCircleSetByHeading, ship.heading() & 15) + table_u8(kCircleSetByType, ship.type()) + k;
  return {hull_shapes.entry(0, c), hull_shapes.entry(1, c), hull_shapes.entry(2, c)};
}

void update_distance_and_bearings() {
  NavalShip p = player_ship(), c = computer_ship();
  int64_t dx = int64_t{p.x()} - c.x(), dy = int64_t{p.y()} - c.y();
  // The distance is the rounded root of the squared pixel gap; ships 30 and 40 apart give 50.
  uint32_t distance = newton_root(static_cast<uint64_t>(dx * dx + dy * dy));
  ds_set_u16(kShipDistance, static_cast<uint16_t>(distance));
  // The probe length is the whole distance up to 100 and a quarter of it beyond, so distance 200
  // gives 50. Each heading's probe from the player is scored by its squared gap to the computer,
  // and the nearest becomes the bearing. A probe must come nearer than 150000 to count; otherwise
  // the bearing stays 0.
  int64_t step = distance < 101 ? distance : distance / 4;
  int bearing = 0;
  int64_t best = 150000;
  for (int h = 0; h < kHeadings; ++h) {
    int64_t px = p.x() + step * step_x(h) / 256;
    int64_t py = p.y() + step * step_y(h) / 256;
    int64_t d = (px - c.x()) * (px - c.x()) + (py - c.y()) * (py - c.y());
    if (d < best) {
      best = d;
      bearing = h;
    }
  }
  p.set_bearing(static_cast<uint8_t>(bearing));
  // The computer's bearing is the opposite heading, eight of sixteen on: bearing 3 gives 11, and
  // 12 gives 4.
  c.set_bearing(static_cast<uint8_t>((bearing + 8) & 15));
}

void move_point(uint16_t position, uint16_t fraction, int heading, int speed) {
  for (int axis = 0; axis < 2; ++axis) {
    auto pos_at = static_cast<uint16_t>(position + 2 * axis);
    auto frac_at = static_cast<uint16_t>(fraction + 2 * axis);
    // Each axis adds speed times the 8.8 step to the kept fraction. Whole pixels go to the
    // position and the low eight bits stay, carrying v's sign, so both directions truncate alike.
    // v 300 moves +1 and leaves 44; v -300 moves -1 and leaves -44.
    int32_t v = speed * int32_t{axis == 0 ? step_x(heading) : step_y(heading)} + ds_i16(frac_at);
    int32_t pos = ds_i16(pos_at);
    if (v >= 0) {
      ds_set_i16(frac_at, static_cast<int16_t>(v & 255));
      pos += v / 256;
    } else {
      ds_set_i16(frac_at, static_cast<int16_t>(-((-v) & 255)));
      pos -= (-v) / 256;
    }
    ds_set_i16(pos_at, static_cast<int16_t>(pos));
  }
}

void move_ship(int s) {
  NavalShip ship(s);
  uint32_t& timer = naval_timers[ship.index()][kMoveTimer];
  // The ship steps only after more ticks than its speed's table entry have passed. It then moves
  // its speed's entry in kPixelsPerStep along its heading.
  if (!elapsed_more_than(timer, table_u8(kTicksPerStep, ship.speed()))) return;
  // The oars cycle 0..6 only while the ship has speed, so a stopped ship's oars stay where they
  // were.
  if (ship.speed() != 0) ship.set_oar_frame(static_cast<int8_t>(ship.oar_frame() >= 6 ? 0 : ship.oar_frame() + 1));
  move_point(ship.position_at(), ship.fraction_at(), ship.heading(), table_u8(kPixelsPerStep, ship.speed()));
  timer = current_tick();
}

void update_speed_level(int s) {
  NavalShip ship(s);
  uint32_t& timer = naval_timers[ship.index()][kLevelTimer];
  if (!elapsed_more_than(timer, table_u8(kLevelTicks, ship.type()))) return;
  if (ship.level_request() != 0) {
    // The request, -1 or +1 from the keys, is added to the level, which stays in 0..4. A request
    // past 4 leaves the level at 4. One reaching 0 stays pending and is retried each period until
    // the oars show frame 6. Only a change within 1..4 restarts the period.
    int level = ship.speed_level() + ship.level_request();
    if (level >= 5) {
      ship.set_speed_level(4);
      ship.set_level_request(0);
    } else if (level <= 0) {
      // The oars must come to rest before the ship stops.
      if (ship.oar_frame() == 6) {
        ship.set_speed_level(0);
        ship.set_level_request(0);
      }
    } else {
      ship.set_speed_level(static_cast<int8_t>(level));
      ship.set_level_request(0);
      timer = current_tick();
      if (ship.index() == kPlayerShip) ds_set_u8(kStatusMessageTimer, 10);
    }
  }
  int level = ship.speed_level();
  // The speed is recomputed every period from five levels per ship type; type 2 at level 3 reads
  // entry 13.
  ship.set_speed(table_u8(kSpeedByTypeAndLevel, 5 * ship.type() + level));
  if (ship.index() != kPlayerShip) return;
  // Only the player's ship drives the music: a rowing song chosen by level while moving, and
  // silence when stopped.
  if (ship.speed() != 0) play_music(table_u8(kRowingSongs, level));
  else stop_music();
}

void turn_ships() {
  for (int s : {kPlayerShip, kComputerShip}) {
    NavalShip ship(s);
    uint32_t& timer = naval_timers[s][kTurnTimer];
    // A turn request takes effect once per turn period and only while the ship moves. Either way
    // it is then cleared, so a held key must set it again on each pass. Heading 15 turning +1
    // wraps to 0.
    if (!elapsed_more_than(timer, table_u8(kTurnTicks, ship.type()))) continue;
    if (ship.speed() != 0 && ship.turn_request() != 0) {
      ship.set_heading(static_cast<uint8_t>((ship.heading() + ship.turn_request()) & 15));
      timer = current_tick();
    }
    ship.set_turn_request(0);
  }
}

namespace {

// One axis of the border scroll: the corrections c0 (computer) and c1 (player)
// that keep both ships between lo and hi, and the border bits of ships at
// opposite edges heading out.
struct AxisScroll {
  int32_t c0 = 0, c1 = 0;
  uint8_t bits = 0;
};

// Gives how far v lies outside lo..hi, signed to bring it back: v 10 with lo 15 gives +5, and v
// 310 with hi 304 gives -6.
int32_t correction(int32_t v, int lo, int hi) { return v < lo ? lo - v : (v > hi ? hi - v : 0); }

// True when the heading lies within three steps of the edge's heading, either way round the 16;
// for edge heading 4 that is headings 1 to 7.
bool heads_out(int heading, int edge_heading) {
  int d = std::abs(heading - edge_heading);
  return !(d >= 4 && d <= 12);
}

AxisScroll axis_scroll(int32_t v0, int32_t v1, int lo, int hi, uint16_t low_edge_heading, uint16_t high_edge_heading) {
  AxisScroll a;
  a.c1 = correction(v1, lo, hi);
  a.c0 = correction(v0, lo, hi);
  // When both ships lie outside on one axis and on the same side, one correction is dropped: c1
  // goes when c0 >= c1, so c0 5 and c1 3 keeps the 5. On opposite sides both corrections stay, and
  // each ship heading out through its own edge adds its border bit.
  if (a.c0 != 0 && a.c1 != 0) {
    if ((a.c0 > 0) == (a.c1 > 0)) {
      if (a.c0 >= a.c1) a.c1 = 0;
      else a.c0 = 0;
    } else {
      uint8_t ph = player_ship().heading(), ch = computer_ship().heading();
      if (heads_out(ph, ds_u8(a.c1 > 0 ? low_edge_heading : high_edge_heading))) a.bits |= ds_u8(kPlayerBorderBit);
      if (heads_out(ch, ds_u8(a.c0 > 0 ? low_edge_heading : high_edge_heading))) a.bits |= ds_u8(kComputerBorderBit);
    }
  }
  return a;
}

void add_i16(uint16_t at, int32_t delta) { ds_set_i16(at, static_cast<int16_t>(ds_i16(at) + delta)); }

}  // namespace

uint8_t scroll_border() {
  NavalShip c = computer_ship(), p = player_ship();
  uint8_t bits = 0;
  for (int axis = 0; axis < 2; ++axis) {
    // Axis 0 keeps x in 15..304 using the left and right edge headings, and axis 1 keeps y in
    // 15..170 using the top and bottom ones. field() picks the matching member of each x, y pair.
    AxisScroll a = axis == 1 ? axis_scroll(c.y(), p.y(), 15, 170, kTopEdgeHeading, kBottomEdgeHeading)
                             : axis_scroll(c.x(), p.x(), 15, 304, kLeftEdgeHeading, kRightEdgeHeading);
    bits |= a.bits;
    auto field = [axis](uint16_t pair_at) { return static_cast<uint16_t>(pair_at + 2 * axis); };
    // Each ship's own correction goes straight into its position.
    add_i16(field(p.position_at()), a.c1);
    add_i16(field(c.position_at()), a.c0);
    // Each ship takes the other's shift at its next movement step.
    add_i16(field(c.fraction_at()), a.c1 * 256);
    add_i16(field(p.fraction_at()), a.c0 * 256);
    for (NavalShip s : {c, p}) {
      // The missiles and arrows of both ships take both shifts through their fractions, at their
      // next move_point.
      add_i16(field(s.missile_fraction_at()), (a.c0 + a.c1) * 256);
      add_i16(field(s.arrows_fraction_at()), (a.c0 + a.c1) * 256);
    }
  }
  return bits;
}

void update_ship_boxes() {
  for (int s = 0; s < 2; ++s) {
    NavalShip ship(s);
    // Boxes come from the hull frame alone, without the oars. The hit tests read them, so this
    // runs after movement and before ram_test and the weapon updates.
    Rect r = frame_rect_at(naval_frame(naval_hulls(s), ship.heading()), ship.x(), ship.y());
    ship.set_box(r.x0, r.y0, r.x1, r.y1);
  }
}

bool hull_hit(int s, int px, int py) {
  NavalShip ship(s);
  // The box test includes its edges. A point inside the box must still lie within one of the hull
  // circles.
  if (px < ship.box(0) || px > ship.box(2) || py < ship.box(1) || py > ship.box(3)) return false;
  return circle_meets_hull(px, py, 0, ship);
}

namespace {

struct Point {
  int x, y;
};

Point bow_point(NavalShip ship) {
  // Bow offsets come from rows 3 and 4 of hull_shapes, 16 entries per ship type.
  int i = ship.type() * 16 + (ship.heading() & 15);
  return {ship.x() + hull_shapes.entry(3, i), ship.y() + hull_shapes.entry(4, i)};
}

bool hulls_touch() {
  NavalShip c = computer_ship(), p = player_ship();
  // Only the computer's five circles are tried, each against all five of the player's.
  if (!boxes_overlap(c.box(0), c.box(1), c.box(2), c.box(3), p.box(0), p.box(1), p.box(2), p.box(3))) return false;
  for (int i = 0; i < 5; ++i) {
    HullCircle ci = hull_circle(kComputerShip, i);
    if (circle_meets_hull(c.x() + ci.dx, c.y() + ci.dy, ci.r, p)) return true;
  }
  return false;
}

// One ram hit on `ship`: hull and crew losses of D from the next draw.
void ram_damage(NavalShip ship, uint8_t damage) {
  ship.set_hull(static_cast<int8_t>(ship.hull() - damage));
  uint32_t r = random_raw();
  // Crew loss is damage times random_raw over 65536, and the crew never drops below zero.
  ship.set_crew(clamp_sub(ship.crew(), (r * damage) / 65536));
}

}  // namespace

uint8_t ram_test() {
  int r_index = rammer() & 1;
  Point bow_r = bow_point(NavalShip(r_index)), bow_o = bow_point(NavalShip(1 - r_index));
  // The rammer role passes to the other ship when only that ship's bow lies inside the first
  // ship's hull. The new rammer is stored, and draw_duel_pass also uses it for its drawing order.
  if (!hull_hit(1 - r_index, bow_r.x, bow_r.y) && hull_hit(r_index, bow_o.x, bow_o.y)) {
    r_index = 1 - r_index;
    ds_set_u16(kRammer, static_cast<uint16_t>(r_index));
  }
  if (!hulls_touch()) return 0;
  NavalShip ram(r_index), target = ram.other();
  // The heading difference runs 0..15. At 0..2 or 14..15 the ships are nearly parallel and the
  // damage halves; at 6..10, bow against bow, the rammer takes the same damage.
  int d = std::abs(ram.heading() - target.heading());
  int row = r_index == kPlayerShip ? 2 : naval_difficulty();
  uint16_t r = random_raw();
  // Power is the speed level times the type's entry in its row, plus a random -8..+7 from the top
  // four bits. The row is 2 for the player and the difficulty row for the computer. Level 3 with
  // entry 6 gives 10..25.
  auto power = static_cast<uint8_t>(ram.speed_level() * table_u8(kRamPower, row * 3 + ram.type()) + (r >> 12) - 8);
  uint8_t damage = (d <= 2 || d >= 14) ? static_cast<uint8_t>(power >> 1) : power;
  ram_damage(target, damage);
  // The contact bits name the ship whose bow struck; a bow-against-bow hit adds the target's bit
  // too.
  uint8_t bits = table_u8(kContactBits, r_index);
  if (d >= 6 && d <= 10) {  // bow against bow
    ram_damage(ram, damage);
    bits |= table_u8(kContactBits, target.index());
  }
  return bits;
}

uint8_t swing_grapple(int s) {
  NavalShip ship(s);
  // The player's grapple key sets this to 20 and each call counts it down. This runs only from
  // draw_duel_pass, so a swing lasts at most 20 drawn passes.
  if (ship.grapple_timer() == 0) return 0;
  ship.set_grapple_timer(static_cast<uint8_t>(ship.grapple_timer() - 1));
  // d is the enemy's bearing relative to the heading; below 8 the grapple swings from the left
  // tables, above 8 from the right.
  int d = (ship.heading() - ship.bearing()) & 15;
  if (d == 0 || d == 8) {  // the enemy dead ahead or astern
    ship.set_grapple_timer(0);
    return 0;
  }
  bool left = d < 8;
  int h = ship.heading() & 15;
  int f = table_u8(left ? kGrappleFramesLeft : kGrappleFramesRight, h);
  int i = 16 * ship.type() + h;
  int x = ship.x() + table_i8(left ? kGrappleDxLeft : kGrappleDxRight, i);
  int y = ship.y() + table_i8(left ? kGrappleDyLeft : kGrappleDyRight, i);
  if (const SpriteFrame* frame = naval_frame(naval_effects, f + 58)) draw_frame(*frame, x, y);
  // The tip offset for the grapple frame is added, and the tip is tested against the other ship's
  // hull.
  if (hull_hit(1 - ship.index(), x + table_i8(kGrappleTipDx, f), y + table_i8(kGrappleTipDy, f)))
    return table_u8(kContactBits, ship.index());
  return 0;
}

void start_volleys() {
  for (int s : {kPlayerShip, kComputerShip}) {
    NavalShip ship(s);
    // A ship never has a missile and a volley in the air together, because this and
    // fire_heavy_missile each refuse while either flies. That lets both weapons share one timer.
    if (ship.missile_state() != 0 || ship.arrows_active() != 0) continue;
    if (ship_distance() >= 90 || ship.crew() == 0) continue;
    ship.set_arrows_active(255);
    ship.set_arrows_heading(ship.bearing());
    ship.set_arrows_x(ship.x());
    ship.set_arrows_y(ship.y());
    ship.set_arrows_frac_x(0);
    ship.set_arrows_frac_y(0);
    // The volley flies along the bearing for its range: distance 50 gives 40, and any distance
    // under 18 gives a flat 7.
    ship.set_arrows_range(static_cast<int16_t>(ship_distance() < 18 ? 7 : ship_distance() - 10));
  }
}

void update_arrows(int s) {
  NavalShip ship(s);
  uint32_t& timer = naval_timers[ship.index()][kWeaponTimer];
  if (ship.arrows_active() == 0 || !elapsed_at_least(timer, 9)) return;
  // Every 9 or more ticks the volley moves 6 units and loses 6 range. It lands on the step that
  // takes range to 0 or below, so range 40 lands on the seventh step, and the next update removes
  // it.
  if (ship.arrows_range() <= 0) {
    ship.set_arrows_active(0);
  } else {
    ship.set_arrows_range(static_cast<int16_t>(ship.arrows_range() - 6));
    int h = ship.arrows_heading() & 15;
    move_point(ship.arrows_at(), ship.arrows_fraction_at(), h, 6);
    if (ship.arrows_range() <= 0) {
      NavalShip target = ship.other();
      Rect r = frame_rect_at(naval_frame(naval_effects, ship.arrows_heading() + 32), ship.arrows_x(), ship.arrows_y());
      int cx = ship.arrows_x() + table_i8(kVolleyCircleDx, h);
      int cy = ship.arrows_y() + table_i8(kVolleyCircleDy, h);
      // A landing volley hits when its frame box overlaps the target's box and its circle meets a
      // hull circle. Ten rolls then each succeed at the table's percentage, and each success costs
      // one crew man.
      if (box_overlaps_ship(r, target) && circle_meets_hull(cx, cy, table_u8(kVolleyCircleRadius, h), target)) {
        uint8_t chance = table_u8(ship.index() == kPlayerShip ? kPlayerArrowChance : kComputerArrowChance,
                                  naval_difficulty());
        uint32_t hits = 0;
        for (int roll = 0; roll < 10; ++roll)
          if (random_below(100) < chance) ++hits;
        target.set_crew(clamp_sub(target.crew(), hits));
      }
    }
  }
  // A volley that leaves the visible sea is dropped at once.
  if (off_the_sea(ship.arrows_x(), ship.arrows_y())) ship.set_arrows_active(0);
  timer = current_tick();
}

void fire_heavy_missile(int s) {
  NavalShip ship(s);
  uint32_t& cooldown = naval_timers[ship.index()][kMissileCooldownTimer];
  // A shot needs 145 ticks since the last shot or the screen's drawing, and no weapon of this ship
  // in the air.
  if (ship.missile_state() != 0 || ship.arrows_active() != 0 || !elapsed_at_least(cooldown, 145)) return;
  cooldown = current_tick();
  ship.set_missile_state(255);
  // The missile flies along the ship's own heading, not its bearing.
  ship.set_missile_heading(ship.heading());
  ship.set_missile_x(ship.x());
  ship.set_missile_y(ship.y());
  ship.set_missile_frac_x(0);
  ship.set_missile_frac_y(0);
  ship.set_missile_frame(0);
  NavalShip target = ship.other();
  // The flight range is the distance shortened by distance over a divisor chosen by the heading
  // difference; a divisor of 0 leaves it unshortened. The cut halves against a target at speed 3
  // or less, and the range never falls below 90. Distance 200 with divisor 4 gives 150, or 175
  // against a slow target.
  uint8_t q = table_u8(kMissileRangeDivisor, std::abs(target.heading() - ship.heading()));
  int32_t corr = 0;
  if (q != 0) {
    corr = ship_distance() / q;
    if (target.speed() <= 3) corr /= 2;
  }
  ship.set_missile_range(static_cast<int16_t>(std::max<int32_t>(ship_distance() - corr, 90)));
}

void update_heavy_missile(int s) {
  NavalShip ship(s);
  uint32_t& timer = naval_timers[ship.index()][kWeaponTimer];
  // State 255 means in flight, 1 the splash, and 0 nothing.
  if (ship.missile_state() == 0 || !elapsed_at_least(timer, 7)) return;
  auto splash = [ship] {
    ship.set_missile_state(1);
    ship.set_missile_frame(51);
  };
  if (ship.missile_state() == 1) {
    uint8_t old = ship.missile_frame();
    ship.set_missile_frame(static_cast<uint8_t>(old + 1));
    // The splash shows frames 51..57, and the update that raises 57 ends it.
    if (old > 56) ship.set_missile_state(0);
  } else {
    // In flight the frame toggles between two images 16 apart.
    ship.set_missile_frame(static_cast<uint8_t>(ship.missile_frame() ^ 16));
    int32_t g = ship.missile_range();
    ship.set_missile_range(static_cast<int16_t>(g - 15));
    // Range is spent 15 units per update, and the last 1..15 units are walked one unit at a time
    // so a hit is found on the exact point. A miss there splashes. Range 100 makes six full steps,
    // then 10 single ones.
    if (g >= 16) {
      move_point(ship.missile_at(), ship.missile_fraction_at(), ship.missile_heading(), 15);
      if (off_the_sea(ship.missile_x(), ship.missile_y())) ship.set_missile_state(0);
    } else if (g <= 0) {
      splash();
    } else {
      NavalShip target = ship.other();
      bool hit = false;
      for (int32_t k = 0; k < g && !hit; ++k) {
        move_point(ship.missile_at(), ship.missile_fraction_at(), ship.missile_heading(), 1);
        if (!hull_hit(target.index(), ship.missile_x(), ship.missile_y())) continue;
        hit = true;
        uint8_t t = table_u8(ship.index() == kPlayerShip ? kPlayerMissileDamage : kComputerMissileDamage,
                             naval_difficulty());
        target.set_hull(static_cast<int8_t>(target.hull() - t));
        uint32_t r = random_raw();
        target.set_crew(clamp_sub(target.crew(), (t * r) / 32768));
        // A hit also sets the target burning, and draw_ship_effects turns that fire into further
        // hull loss.
        target.set_fire_counter(static_cast<uint8_t>(10 + random_below(50)));
        ship.set_missile_state(0);
      }
      if (!hit) splash();
    }
  }
  timer = current_tick();
}

/*
 * Runs each chariot's share of a race frame: computer drivers' decisions, curve handling, movement
 * along the lap, screen rows, contacts, lash recovery and the end test. detect_chariot_contacts
 * fills two contact slots per probe box with 16+k for a bump-box overlap or 32+k for a hit-box
 * overlap against chariot k. decide_computer_chariot, steer_through_curve and move_chariot each
 * refill the slots before reading them. Decisions write a command, and move_chariot turns it into
 * a state when the running or wreck animation is back at frame 0. Everything lives in the data
 * segment except the computer drivers' holds, which reset_race_step_state clears.
 */
#include "arena/race_step.h"

#include <algorithm>
#include <cstdlib>

#include "arena/chariot_race_state.h"
#include "arena/sprite_trees.h"
#include "engine/display.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr int kMaxX = 280;
// Rows from -22 to 170 count as on screen.
constexpr int kScreenTop = -22;
constexpr int kScreenBottom = 170;
constexpr int kHoldFrames = 25;
// A spent lash comes back 150 frames after the chariot's last spur.
constexpr int kLashReturnFrames = 150;
// The low nibble of a slot names the chariot, and these bits give the kind of box touched.
constexpr uint8_t kSlotBump = 16;
constexpr uint8_t kSlotHit = 32;

// The computer drivers' held commands and their hold counters live with the
// race, not in the image: a hold lasts at most 25 frames of one race, and a
// game is saved only between screens, so no saved game needs them. They are
// cleared at each race's start, so that a hold still running when the last
// race ended does not steer the first frames of the next.
uint8_t held_commands[4];
uint8_t hold_counters[4];

uint8_t slot(int n) { return ds_u8(static_cast<uint16_t>(kContactSlots + n)); }

// Inclusive overlap of two boxes, each offset by its chariot's position.
bool boxes_overlap(Rect a, int ax, int ay, Rect b, int bx, int by) {
  return ax + a.x0 <= bx + b.x1 && bx + b.x0 <= ax + a.x1 && ay + a.y0 <= by + b.y1 && by + b.y0 <= ay + a.y1;
}

// The slot of probe p that names the target: the second when it holds the
// bump and the first the hit (one_first the opposite for incidents).
uint8_t chosen_slot(int p, uint8_t second_kind, uint8_t first_kind) {
  // For apply_chariot_contact, a = 32+2 with b = 16+2 picks b, so the bump is applied.
  const uint8_t a = slot(2 * p), b = slot(2 * p + 1);
  return ((b & second_kind) && (a & first_kind)) ? b : a;
}

// Hit points never go below 0, and at 0 the chariot is commanded to wreck unless already wrecked.
// For the player, the flag makes the bar redraw.
void lose_hit_points(int k, int n) {
  const Chariot c(k);
  const int hp = c.hit_points();
  c.set_hit_points(static_cast<int8_t>(n >= hp ? 0 : hp - n));
  if (k == kPlayerChariot) ds_set_u16(kHitPointsChanged, 0xFFFF);
  if (c.hit_points() < 1 && c.state() != kStateWrecked) c.set_command(kStateWrecked);
}

void lose_lash(int k) {
  const Chariot c(k);
  // One lash less, but never below 0.
  c.set_lashes(static_cast<int8_t>(c.lashes() < 2 ? 0 : c.lashes() - 1));
  if (k == kPlayerChariot) ds_set_u16(kLashesChanged, 0xFFFF);
}

// Two rolls against the horse grade's percentage chance, so the result is 0, 1 or 2.
int incident_rolls(int chariot) {
  const uint8_t chance = grade_byte(kGradeIncidentChance, Chariot(chariot).horse_grade());
  int n = random_below(100) < chance;
  n += random_below(100) < chance;
  return n;
}

// Takes 5 off but never ends below 20: speed 22 gives 20, and 40 gives 35.
void slow_down(const Chariot& c) { c.set_speed(static_cast<uint8_t>(std::max<int>(c.speed(), 25) - 5)); }

// Four bytes per chariot: previous unit at +0, current unit at +2. Masking with 3 keeps the index
// within the table.
uint16_t unit_of(int i) { return ds_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * (i & 3) + 2)); }
uint16_t previous_unit_of(int i) { return ds_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * (i & 3))); }

// Finished and inactive, so contacts, commands and the end test skip it from now on.
void remove_chariot(int i) {
  const Chariot c(i);
  c.set_state(kStateFinished);
  c.set_command(7);
  c.set_active(0);
}

void show_node(uint16_t node, bool shown) {
  if (node != 0) TreeNode(node).set_visible(shown ? 0xFFFF : 0);
}

}  // namespace

void reset_race_step_state() {
  std::fill(std::begin(held_commands), std::end(held_commands), 0);
  std::fill(std::begin(hold_counters), std::end(hold_counters), 0);
}

// Turns cover units 1 to 41 and 173 to 212, bends 143 to 171 and 339 to 367. Every other unit, 0
// included, is straight.
Section track_section(int unit) {
  if ((unit >= 1 && unit <= 41) || (unit >= 173 && unit <= 212)) return Section::turn;
  if ((unit >= 143 && unit <= 171) || (unit >= 339 && unit <= 367)) return Section::bend;
  return Section::straight;
}

void detect_chariot_contacts(int i) {
  // Cleared first so contacts from an earlier call never linger.
  for (int n = 0; n < kContactSlotCount; ++n) ds_set_u8(static_cast<uint16_t>(kContactSlots + n), 0);
  const int x = chariot_x(i), y = chariot_y(i);
  // The bump box and hit box sit 8 bytes apart, as do the six probe boxes.
  const Rect bump = ds_rect(kContactBoxes), hit = ds_rect(static_cast<uint16_t>(kContactBoxes + 8));
  for (int p = 0; p < 6; ++p) {
    const Rect probe = ds_rect(static_cast<uint16_t>(kProbeBoxes + 8 * p));
    int n = 0;
    auto record = [&](uint8_t value) {
      // A third contact spills into the next probe's first slot; the twelfth
      // slot is the last.
      if (2 * p + n < kContactSlotCount) ds_set_u8(static_cast<uint16_t>(kContactSlots + 2 * p + n), value);
      ++n;
    };
    for (int k = 0; k < kChariotCount; ++k) {
      if (k == i || Chariot(k).active() == 0) continue;
      // One chariot can fill two slots, bump first and then hit.
      if (boxes_overlap(probe, x, y, bump, chariot_x(k), chariot_y(k))) record(static_cast<uint8_t>(kSlotBump + k));
      if (boxes_overlap(probe, x, y, hit, chariot_x(k), chariot_y(k))) record(static_cast<uint8_t>(kSlotHit + k));
    }
  }
}

// Chariot index from the probe's first slot, or -1 when it is empty.
int probe_first(int p) {
  const uint8_t s = slot(2 * p);
  return s == 0 ? -1 : (s & 15) & 3;
}

// Acts on the touched chariot k, not on i. A hit costs k one hit point. A bump adds 0 to 9 to its
// speed (at least 20), marks a spur, takes a lash and caps it at top speed.
void apply_chariot_contact(int i, int p) {
  if (Chariot(i).active() == 0) return;
  const uint8_t f = chosen_slot(p, kSlotBump, kSlotHit);
  const int k = (f & 15) & 3;
  const Chariot c(k);
  if (f & kSlotHit) lose_hit_points(k, 1);
  if (f & kSlotBump) {
    const uint8_t sped = static_cast<uint8_t>(c.speed() + random_below(10));
    c.set_speed(sped < 21 ? 20 : sped);
    set_chariot_word(kSpurFrames, k, ds_u16(kRaceFrame));
    lose_lash(k);
    c.set_speed(std::min(c.top_speed(), c.speed()));
  }
}

// The roller's horse grade decides how many points a hit costs; no rolls, no effect. Here a hit in
// the second slot wins over a bump in the first.
void roll_chariot_incident(int roller, int p) {
  if (Chariot(roller).active() == 0) return;
  const int n = incident_rolls(roller);
  if (n == 0) return;
  const uint8_t f = chosen_slot(p, kSlotHit, kSlotBump);
  const int k = (f & 15) & 3;
  const Chariot c(k);
  if (f & kSlotHit) lose_hit_points(k, n);
  if (f & kSlotBump) {
    lose_lash(k);
    c.set_speed(std::min(c.top_speed(), c.speed()));
  }
}

void set_chariot_pose(int i, int pose) {
  const uint8_t state = Chariot(i).state();
  // Wrecked chariots, chariots in states 4 to 7, and chariots already in the pose keep their
  // sprites.
  if (state == kStateWrecked || state == pose || (state >= 4 && state <= 7)) return;
  const uint16_t running = tree_sibling(chariot_word(kChariotTrees, i), 1);
  if (running == 0) return;
  uint16_t node = TreeNode(running).child();
  uint16_t last = 0;
  // Hides the first four children of the running node before showing the pose-th one.
  for (int k = 0; k < 4; ++k) {
    if (node != 0) last = node;
    show_node(last, false);
    if (node != 0) node = TreeNode(node).next();
  }
  // A chain shorter than four repeats its last node.
  node = TreeNode(running).child();
  // Stops at the last child when the chain is shorter than the pose.
  for (int k = 0; k < pose && node != 0 && TreeNode(node).next() != 0; ++k) node = TreeNode(node).next();
  show_node(node, true);
}

RaceStanding race_standing() {
  RaceStanding s{};
  for (int i = 0; i < kChariotCount; ++i) {
    // Laps plus units plus one lap, so a chariot's distance compares across lap boundaries; leader
    // is the largest.
    s.distance[i] = static_cast<uint16_t>(Chariot(i).laps() * kLapUnits + previous_unit_of(i) + kLapUnits);
    s.leader = std::max(s.leader, s.distance[i]);
  }
  return s;
}

void decide_computer_chariot(int i, const RaceStanding& standing) {
  const Chariot c(i);
  // When the player crashes, every rival behind the leader gets command 8, which move_chariot uses
  // to slow it down.
  if (standing.distance[i] < standing.leader && Chariot(kPlayerChariot).state() == kStateCrashing) {
    c.set_command(8);
    return;
  }
  const int x = chariot_x(i);
  // Lane from x: x = 100 gives lane 6 and a base target of 80.
  const int s = std::min(x / 16, 15);
  detect_chariot_contacts(i);
  const Section section = track_section(unit_of(i));
  if (section != Section::straight) {
    const int r = random_below(100);
    const int rating = ds_u8(static_cast<uint16_t>(kRivalRatings + i));
    const int dev = std::abs(r - rating);
    const int base = 56 + 4 * s;
    int target = ds_u8(static_cast<uint16_t>(kTargetSpeeds + i));
    const uint8_t level = ds_u8(static_cast<uint16_t>(kDifficultyLevels + 1));
    const uint8_t style = ds_u8(static_cast<uint16_t>(kRivalStyles + i));
    auto cut_target = [&](int c0, int c1, int c2) {
      // A roll at or above the rating keeps the base target. Below it, styles 0 to 2 add up to dev
      // at random and cut a growing share of dev; other styles keep the stored target. Example at
      // level 0: rating 70, roll 30, style 1 gives 80 + random_below(40) - 20.
      if (r >= rating) {
        target = base;
      } else if (style < 3) {
        const int cuts[3] = {c0, c1, c2};
        target = base + random_below(static_cast<uint32_t>(dev)) - cuts[style];
      }
    };
    if (level == 0) {
      cut_target(dev / 4, dev / 2, 3 * dev / 4);
    } else if (level == 1) {
      cut_target(dev / 8, dev / 4, 3 * dev / 8);
      if (random_raw() * 3u <= 65535u) c.set_command(9);
    } else if (level == 2 || level == 3) {
      target = base;
      const uint32_t q = random_raw();
      // Level 3 accepts twice the range of q that level 2 does for command 9. Levels above 3 keep
      // the stored target.
      if (q * (level == 2 ? 8u : 4u) <= 65535u) c.set_command(9);
    }
    ds_set_u8(static_cast<uint16_t>(kTargetSpeeds + i), static_cast<uint8_t>(target));
    // Speed drops to the target if above it but never below 20.
    c.set_speed(static_cast<uint8_t>(std::max<int>(std::min<int>(c.speed(), static_cast<uint8_t>(target)), 20)));
    return;
  }
  // A hold set by hold() runs for 25 calls in all; the next call clears it and sends command 0.
  if (hold_counters[i] != 0) {
    if (--hold_counters[i] == 0) {
      held_commands[i] = 0;
      c.set_command(0);
    } else {
      c.set_command(held_commands[i]);
    }
    return;
  }
  auto hold = [&](uint8_t command, uint8_t held) {
    c.set_command(command);
    held_commands[i] = held;
    hold_counters[i] = kHoldFrames;
  };
  // True when the probe's first slot names the player.
  auto player_in = [&](int p) { return slot(2 * p) != 0 && (slot(2 * p) & 15) == kPlayerChariot; };
  // Probes are checked in the order 1, 0, 2, 3 for the player. Commands 2 and 3 are held as 0, so
  // they act for one frame only.
  if (player_in(1)) {
    hold(10, 10);
  } else if (player_in(0)) {
    hold(3, 0);
  } else if (player_in(2)) {
    hold(9, 9);
  } else if (player_in(3)) {
    hold(2, 0);
  } else if (slot(8) != 0) {
    const uint8_t cmd = s < 7 ? 10 : 9;
    hold(cmd, cmd);
  } else if (standing.distance[i] >= standing.leader && c.speed() >= static_cast<uint8_t>(c.top_speed() + 10)) {
    const uint16_t r = random_raw();
    const uint8_t cmd = r < 19661 ? 0 : (r < 45876 ? 9 : 10);
    hold(cmd, cmd);
  } else if (s < 11) {
    c.set_command(1);
  } else if (random_raw() & 0x8000) {
    c.set_command(1);
  } else {
    hold(9, 9);
  }
}

void steer_through_curve(int i) {
  const Chariot c(i);
  const uint16_t running = tree_sibling(chariot_word(kChariotTrees, i), 1);
  const Section section = track_section(unit_of(i));
  const int s = std::clamp(chariot_x(i) / 16, 0, kLanes - 1);
  const int v = c.speed();
  // On straights, sway decays by 3 to 0 and the effective speed equals the speed.
  if (section == Section::straight) {
    c.set_sway(static_cast<uint8_t>(std::max(c.sway() - 3, 0)));
    if (running != 0) TreeNode(running).set_dx(static_cast<int8_t>(c.sway()));
    c.set_effective_speed(c.speed());
    return;
  }
  if (section == Section::turn) {
    const int loss = ds_u8(static_cast<uint16_t>(kLaneSpeedLoss + s));
    // At a speed equal to 4*s+60, the effective speed is the speed less the lane's loss byte.
    c.set_effective_speed(static_cast<uint8_t>(v - loss * v / (4 * s + 60)));
  }
  // Margin of the lane's safe speed over the speed. With lane 5 (80) and speed 90, m = -10 and
  // settle = 15; at speed 60, m = 20 and settle = 10.
  const int m = static_cast<int8_t>(4 * s + 60 - v);
  int settle;
  if (m <= 0) {
    settle = 15;
  } else {
    const int q = m / 4;
    settle = q < 15 ? 15 - q : 0;
  }
  const int sway = c.sway();
  // Sway moves at most 3 a frame towards settle.
  c.set_sway(static_cast<uint8_t>(std::max(sway < settle ? std::min(sway + 3, settle) : std::max(sway - 3, settle), 0)));
  if (section == Section::turn) {
    int e;
    if (m < 0) {
      const int w = -m;
      // Overspeed w wrecks the chariot when random_below(15) is below w, so w of 15 or more always
      // wrecks.
      if (random_below(15) < w) c.set_command(kStateWrecked);
      e = w;
    } else {
      e = settle;
    }
    // Strong drift checks probe 1. A hit there costs both chariots points rolled on each other's
    // grade. A clear probe below lane 14 pushes the chariot right by e/8+1.
    if (e >= 9) {
      detect_chariot_contacts(i);
      if (c.state() != kStateCrashing) {
        const uint8_t a = slot(2), b = slot(3);
        const uint8_t hit = (a & kSlotHit) ? a : ((b & kSlotHit) ? b : 0);
        if (hit != 0) {
          const int k = (hit & 15) & 3;
          lose_hit_points(k, incident_rolls(i));
          lose_hit_points(i, incident_rolls(k));
        } else if (a == 0 && b == 0 && s < 14) {
          set_chariot_x(i, chariot_x(i) + e / 8 + 1);
        }
      }
    }
  }
  // The sprite offset is the sway capped at 15.
  if (running != 0) TreeNode(running).set_dx(static_cast<int8_t>(std::min<int>(c.sway(), 15)));
}

bool move_chariot(int i) {
  const Chariot c(i);
  const uint16_t root = chariot_word(kChariotTrees, i);
  const uint16_t running = tree_sibling(root, 1), wreck = tree_sibling(root, 2), crash = tree_sibling(root, 3);
  detect_chariot_contacts(i);
  int e = c.effective_speed();
  // No faster than the chariot in probe 4's first slot, and no slower than the one in probe 5's.
  if (probe_first(4) >= 0) e = std::min<int>(e, Chariot(probe_first(4)).effective_speed());
  if (probe_first(5) >= 0) e = std::max<int>(e, Chariot(probe_first(5)).effective_speed());
  int distance = c.lap_distance() + e;
  int unit = distance / kUnitDistance;
  // Passing the lap end wraps distance and unit and adds a lap. The first chariot past the
  // leader's count raises it; at leader lap 2 a vertical line is drawn at column 120, rows 22 to
  // 28.
  if (distance > kLapDistance - 1) {
    distance -= kLapDistance;
    unit -= kLapUnits;
    c.set_laps(static_cast<int8_t>(c.laps() + 1));
    if (c.laps() > ds_i8(kLeaderLaps)) {
      ds_set_u16(kLeaderLapChanged, 0xFFFF);
      ds_set_u8(kLeaderLaps, static_cast<uint8_t>(ds_u8(kLeaderLaps) + 1));
      if (ds_u8(kLeaderLaps) == 2)
        for (int y = 22; y <= 28; ++y) draw_target[y * 320 + 120] = 15;
    }
  }
  c.set_lap_distance(static_cast<uint16_t>(distance));
  // Only the current unit is stored here; the previous unit at +0 stays as read for the screen
  // row.
  ds_set_u16(static_cast<uint16_t>(kLapUnitsTable + 4 * i + 2), static_cast<uint16_t>(unit));
  if (c.laps() == kFinalLaps && c.state() != kStateFinished) {
    c.set_state(kStateFinished);
    set_chariot_word(kFinishFrames, i, ds_u16(kRaceFrame));
  }
  // Screen row from the distance to the player.
  int diff = static_cast<int16_t>(previous_unit_of(kPlayerChariot) - previous_unit_of(i));
  if (diff < -184) diff += kLapUnits;
  if (diff > 184) diff -= kLapUnits;
  const int target = 8 * diff + 100;
  const int old_y = chariot_y(i);
  int y = old_y;
  // Far targets, or chariots entering from below or above, jump straight to the row; otherwise the
  // row moves at most 4 a frame inside the screen band.
  if (std::abs(diff) > 24 || (y >= 171 && diff > 8) || (y <= -23 && diff < -15)) {
    y = target;
  } else {
    y = std::clamp(y, kScreenTop, kScreenBottom);
    y += std::clamp(target - y, -4, 4);
  }
  set_chariot_y(i, y);
  const bool on_screen = y >= kScreenTop && y <= kScreenBottom;
  const bool player_crashing = Chariot(kPlayerChariot).state() == kStateCrashing;
  if (i != kPlayerChariot) {
    if (on_screen) ds_set_u16(kRivalOnScreen, 0xFFFF);
    else if (player_crashing) remove_chariot(i);
  }
  bool crash_ending = false;
  if (c.state() == kStateCrashing) {
    show_node(wreck, false);
    show_node(crash, true);
    if (!on_screen) remove_chariot(i);
    c.set_crash_counter(static_cast<uint8_t>(c.crash_counter() + 1));
    // For its first 23 frames, a crash steers at random. It speeds up by 10 to 19 when the player
    // is at 70 or less and probe 4 is clear; otherwise it slows when probe 5 is clear.
    if (c.crash_counter() < 24) {
      if (Chariot(kPlayerChariot).speed() <= 70) {
        const int d = random_below(10);
        if (probe_first(4) < 0) c.set_speed(static_cast<uint8_t>(std::max(c.speed() + d + 10, 20)));
      } else if (probe_first(5) < 0) {
        slow_down(c);
      }
      c.set_command((random_raw() & 0x8000) ? 10 : 9);
    } else if (i != kPlayerChariot) {
      // After that, rivals slow while above about a third of top speed.
      if (c.speed() > c.top_speed() * 171 / 512 && probe_first(5) < 0) slow_down(c);
      c.set_command(10);
    } else if (ds_u16(kRivalOnScreen) == 0) {
      crash_ending = true;
    } else {
      if (probe_first(5) < 0 && (c.speed() >= 71 || (c.crash_counter() > 48 && c.top_speed() < c.speed())))
        slow_down(c);
      c.set_command(10);
    }
  }
  if (c.active() != 0 && !crash_ending) {
    const uint8_t command = c.command();
    // Command 8 slows the chariot, or rolls an incident on the chariot in probe 5. Command 9 moves
    // left by 2 unless probe 3 is taken; command 10 moves right by 2, up to 280. A taken side
    // probe rolls an incident instead.
    if (command == 8) {
      if (probe_first(5) < 0) slow_down(c);
      else roll_chariot_incident(i, 5);
    } else if (command == 9) {
      if (probe_first(2) >= 0) roll_chariot_incident(i, 2);
      else if (probe_first(3) < 0) set_chariot_x(i, std::max(chariot_x(i) - 2, 0));
    } else if (command == 10) {
      if (probe_first(1) >= 0) roll_chariot_incident(i, 1);
      else if (probe_first(0) < 0) set_chariot_x(i, std::min(chariot_x(i) + 2, kMaxX));
    }
    if (command == 0 || command == 9 || command == 10) {
      // A move onto a chariot in probe 5 or probe 4 is undone and rolls an incident. For probe 4
      // the chariot found there does the rolling.
      if (old_y < y && probe_first(5) >= 0) {
        set_chariot_y(i, old_y);
        roll_chariot_incident(i, 5);
      } else if (old_y > y && probe_first(4) >= 0) {
        set_chariot_y(i, old_y);
        roll_chariot_incident(probe_first(4), 5);
      }
    }
    const bool at_first_frame = (running != 0 && TreeNode(running).visible() != 0 && TreeNode(running).frame() == 0) ||
                                (wreck != 0 && TreeNode(wreck).visible() != 0 && TreeNode(wreck).frame() == 0);
    // Commands become states only when the visible running or wreck animation is at frame 0, so
    // poses change at animation boundaries.
    if (at_first_frame) {
      c.set_speed(std::min(c.speed(), c.top_speed()));
      uint8_t done = c.command();
      switch (done) {
        case 0: case 8: case 9: case 10:
          set_chariot_pose(i, 0);
          break;
        // Commands 2 and 3 apply a contact through probe 3 or 0. With that probe empty they become
        // command 1.
        case 2: case 3: {
          const int probe = done == 2 ? 3 : 0;
          if (probe_first(probe) >= 0) {
            apply_chariot_contact(i, probe);
            set_chariot_pose(i, done);
          } else {
            done = 1;
          }
          break;
        }
        case 11:
          show_node(running, false);
          show_node(wreck, true);
          break;
        default:
          break;
      }
      // A lash raises speed to at least 10 and then adds 10 more: 50 with a roll of 4 gives 64.
      // Without lashes, the roll is added and speed stays at least 20.
      if (done == 1 && probe_first(4) < 0) {
        const int r = random_below(10);
        if (c.lashes() > 0) {
          c.set_speed(static_cast<uint8_t>((c.speed() + r < 11 ? 10 : c.speed() + r) + 10));
          c.set_lashes(static_cast<int8_t>(c.lashes() - 1));
          if (i == kPlayerChariot) ds_set_u16(kLashesChanged, 0xFFFF);
        } else {
          c.set_speed(static_cast<uint8_t>(std::max(c.speed() + r, 20)));
        }
        set_chariot_pose(i, 1);
        set_chariot_word(kSpurFrames, i, ds_u16(kRaceFrame));
      }
      // A crashing state shows the crash sprite at once. A wrecked one gets the crashing command,
      // so it becomes crashing at the next frame 0.
      c.set_state(done);
      c.set_command(0);
      if (done == kStateCrashing) {
        show_node(wreck, false);
        show_node(crash, true);
        c.set_command(kStateCrashing);
      } else if (done == kStateWrecked) {
        c.set_command(kStateCrashing);
      }
    }
  }
  // True only when the player's crash has run its course with no rival on screen.
  return crash_ending;
}

void return_lashes() {
  const uint16_t frame = ds_u16(kRaceFrame);
  for (int i = 0; i < kChariotCount; ++i) {
    // A chariot spurred at frame 100 gets a lash back at 250, the next at 400, up to its grade's
    // maximum.
    if (frame < chariot_word(kSpurFrames, i) + kLashReturnFrames) continue;
    const Chariot c(i);
    c.set_lashes(static_cast<int8_t>(std::min<int>(c.lashes() + 1, grade_byte(kGradeLashes, c.horse_grade()))));
    set_chariot_word(kSpurFrames, i, frame);
    if (i == kPlayerChariot) ds_set_u16(kLashesChanged, 0xFFFF);
  }
}

int test_race_end() {
  // Counts the active chariots that have not yet completed the final lap.
  int n = 0;
  for (int i = 0; i < kChariotCount; ++i)
    if (Chariot(i).active() != 0 && Chariot(i).laps() != kFinalLaps) ++n;
  const Chariot player(kPlayerChariot);
  const uint8_t state = player.state();
  if (player.active() == 0 || (player.laps() == kFinalLaps && state == kStateFinished)) {
    ds_set_u16(kRaceOver, 0xFFFF);
  } else if (n == 1 && state != kStateCrashing && state != kStateWrecked) {
    ds_set_u16(kRaceOver, 0xFFFF);
    set_chariot_word(kFinishFrames, kPlayerChariot, static_cast<uint16_t>(ds_u16(kRaceFrame) + 1));
  }
  return n;
}

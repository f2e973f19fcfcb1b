/*
 * Runs one step of the land battle on the shared battle state. run_unit_acts copies every unit's
 * men into men_after, then goes through the units in index order: a unit still in an animation
 * only gets its sprite, and the others act by turning, or by walking, fighting and wandering.
 * strike subtracts only from men_after, so each attacker fights with the men it had when the step
 * began. morale_phase then turns those losses into men, lowers morale and may rout units.
 */
#include "battles/land_battle_step.h"

#include <algorithm>
#include <cstdlib>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

BattleUnit& unit_at(int i) { return battle.units[static_cast<size_t>(i)]; }

// Once a unit has the dead animation, every later request is ignored.
void request_anim(BattleUnit& u, uint8_t anim) {
  if (u.anim != kAnimDead) u.anim = anim;
}

// Grid cells 1..253 hold unit indices; an empty cell, the edge value and the other-unit value
// never count as an enemy.
bool is_enemy_cell(uint8_t cell, int side) {
  return cell >= 1 && cell <= kMaxBattleUnits && battle.units[cell].side != side;
}

// Step a: the turn towards the direction of the first move.
void turn_unit(int i) {
  BattleUnit& u = unit_at(i);
  if (move_cells(u.moves[0]) == 0) {
    u.turn_pending = 0;
    return;
  }
  // The unit leaves the grid before it changes, so the footprint check does not find the unit
  // itself; mark_unit puts it back at the end.
  clear_unit(i);
  int wanted = move_direction(u.moves[0]);
  int old = u.facing;
  if (wanted == old) {
    u.turn_pending = 0;
  } else if (u.kind == kKindFirst) {
    u.facing = static_cast<uint8_t>(wanted);
    u.turn_pending = 0;
    request_anim(u, kAnimStand);
  } else {
    // A half turn passes through the quarter between: facing 0 wanting 2 turns to 1 first, and
    // facing 3 wanting 1 turns to 2. turn_pending stays set, so the next act finishes the turn.
    int next = ((wanted - old) & 3) == 2 ? (old + wanted) / 2 : wanted;
    int8_t x = u.x, y = u.y;
    u.facing = static_cast<uint8_t>(next);
    // Kinds 1 and 3 also move their anchor cell by the table entry for the old and new facing.
    if (u.kind == kKindFoeOnly || u.kind == kKindCommander) {
      u.x = static_cast<int8_t>(u.x + ds_i8(static_cast<uint16_t>(kTurnShiftX + old * 4 + next)));
      u.y = static_cast<int8_t>(u.y + ds_i8(static_cast<uint16_t>(kTurnShiftY + old * 4 + next)));
    }
    // Only a clash with another unit undoes the turn; the position and facing are restored.
    if (check_unit_footprint(i, 0) == kOtherUnit) {
      u.x = x;
      u.y = y;
      u.facing = static_cast<uint8_t>(old);
      request_anim(u, kAnimStand);
    } else {
      if (next == wanted) u.turn_pending = 0;
      // The old facing goes into the high nibble, next to the turn animation; act_unit tests the
      // low nibble and holds a turning unit in place.
      request_anim(u, static_cast<uint8_t>(old * 16 + kAnimTurn));
    }
  }
  mark_unit(i);
}

// Step c: one cell along the first move. Returns the outcome (-1 moved or
// re-targeted, 0 blocked).
int walk_unit(int i) {
  BattleUnit& u = unit_at(i);
  clear_unit(i);
  int8_t x = u.x, y = u.y;
  uint8_t move = u.moves[0];
  // Directions 0..3 step +x, +y, -x, -y.
  switch (move_direction(move)) {
    case 0: ++u.x; break;
    case 1: ++u.y; break;
    case 2: --u.x; break;
    default: --u.y; break;
  }
  request_anim(u, kAnimWalk);
  // A routed unit that is not kind 1 checks in mode 1, so units of its own side do not block it.
  int mode = (u.state == kStateRouted && u.kind != kKindFoeOnly) ? 1 : 0;
  int outcome;
  if (check_unit_footprint(i, mode) == kOtherUnit) {
    u.x = x;
    u.y = y;
    request_anim(u, kAnimStand);
    outcome = 0;
    if (mode == 0) {
      // A blocked unit looks at the first two cells of its front. If neither holds an enemy, a
      // seeking unit drops its move and is given a new nearest-enemy target.
      FrontLine front;
      scan_unit_front(i, u.facing, front);
      bool enemy_ahead = false;
      for (int k = 0; k < std::min(front.count, 2); ++k) enemy_ahead |= is_enemy_cell(front.cells[k], u.side);
      if (!enemy_ahead && u.state == kStateSeeking) {
        u.moves[0] = kNoMove;
        ai_target_nearest_enemy(i);
        move = u.moves[0];
      }
    }
  } else {
    // One cell is used up: direction 1 with 3 cells becomes direction 1 with 2 cells.
    move = make_move(move_direction(move), move_cells(move) - 1);
    outcome = -1;
  }
  if (move_cells(move) > 0) {
    u.moves[0] = move;
  } else {
    // A finished move asks for a turn. A seeking unit gets a new target and reports -1, so
    // act_unit skips its melee; any other unit moves its queued moves up one place.
    u.turn_pending = -1;
    if (u.state == kStateSeeking) {
      ai_target_nearest_enemy(i);
      outcome = -1;
    } else {
      u.moves[0] = u.moves[1];
      u.moves[1] = u.moves[2];
      u.moves[2] = kNoMove;
    }
  }
  if (u.state != kStateOut) mark_unit(i);
  // Rows 1 and 44 take the unit out of the battle and off the grid; rout_unit aims units at these
  // rows.
  if (u.y == 1 || u.y == 44) {
    u.state = kStateOut;
    clear_unit(i);
  }
  battle.side_active[u.side] = outcome;
  return outcome;
}

// The blows of attacker a on defender d in one cell of its front.
void strike(int a, int d) {
  BattleUnit& att = unit_at(a);
  BattleUnit& def = unit_at(d);
  // A commander loses one man per blow, taken straight from men rather than men_after, so it can
  // fall in the middle of a step.
  if (def.kind == kKindCommander) {
    def.men = static_cast<int16_t>(def.men - 1);
    if (def.men != 0) return;
    request_anim(def, kAnimDead);
    // When it falls, each unit of its side still in the battle loses 15 morale, floored at 0, and
    // routs if the draw exceeds its new morale.
    for (int k = 1; k < battle.unit_count; ++k) {
      BattleUnit& v = unit_at(k);
      if (v.side != def.side || v.state == kStateOut) continue;
      v.morale = static_cast<uint8_t>(std::max(v.morale - 15, 0));
      if (random_below(100) > v.morale) rout_unit(k);
    }
    if (def.side == 0) General(battle.battle_general).set_status(kGeneralKilled);
    return;
  }
  if (att.kind == kKindCommander) return;
  // The factor is looked up by attacker kind, defender kind and facing difference. Difficulty
  // level 0 raises it by half when the defender is on side 0; levels 2 and 3 raise it by a quarter
  // or a half when the defender is on side 1.
  uint8_t f = ds_u8(static_cast<uint16_t>(kBlowFactors + (att.kind * 3 + def.kind) * 4 + ((att.facing - def.facing) & 3)));
  switch (ds_u8(kDifficultyLevels)) {
    case 0: if (def.side == 0) f = static_cast<uint8_t>(f + f / 2); break;
    case 2: if (def.side == 1) f = static_cast<uint8_t>(f + f / 4); break;
    case 3: if (def.side == 1) f = static_cast<uint8_t>(f + f / 2); break;
    default: break;
  }
  uint32_t p = f != 0 ? 64u / f + 1 : 65u;
  uint8_t per_roll = ds_u8(static_cast<uint16_t>(kMenPerRoll + att.kind));
  // A table entry of 0 makes no rolls instead of dividing by zero.
  int q = per_roll != 0 ? static_cast<int16_t>(att.men / per_roll) : -1;
  int loss = 0;
  for (int r = 0; r <= q; ++r) loss += static_cast<int>((uint32_t{random_raw()} * p) >> 16);
  // Each defender except kind 1 loses at least one man per strike, and men_after never goes below
  // 0.
  if (def.kind != kKindFoeOnly) loss = std::max(loss, 1);
  int16_t& after = battle.men_after[static_cast<size_t>(d)];
  after = static_cast<int16_t>(std::max(after - loss, 0));
}

// Step d: the unit strikes what stands in front of it.
void melee(int i) {
  BattleUnit& u = unit_at(i);
  if (u.men == 0 || u.state == kStateOut || (u.state == kStateRouted && u.kind != kKindFoeOnly)) return;
  FrontLine front;
  scan_unit_front(i, u.facing, front);
  // Each front cell that holds a unit gives one strike, so a defender spread over several cells is
  // struck several times. Kind-1 attackers strike units of either side.
  for (int k = 0; k < front.count; ++k) {
    uint8_t d = front.cells[k];
    if (d == 0 || d >= kEdgeCell) continue;
    BattleUnit& def = unit_at(d);
    if (u.kind != kKindFoeOnly && def.side == u.side) continue;
    request_anim(u, kAnimFight);
    // While first_kind1_battle is 1 for the defender's side, a kind-1 attack can rout the
    // defender: with morale 60 and no bonus the threshold is 35, and the defender routs when the
    // draw exceeds 35.
    if (u.kind == kKindFoeOnly && battle.first_kind1_battle[def.side & 1] == 1) {
      int m = def.morale + morale_bonus(d);
      int threshold = std::max(m, 25) - 25;
      if (random_below(100) > threshold) rout_unit(d);
    }
    int opposite = (u.facing + 2) & 3;
    // A standing defender that does not face the attacker gets a one-cell move towards the
    // attacker and a pending turn, so on its next act it turns to face the blow.
    if (def.previous_anim == 0 && u.state <= kStateSeeking && def.facing != opposite) {
      def.turn_pending = -1;
      def.moves[0] = make_move(opposite, 1);
    }
    strike(i, d);
  }
}

// Step e: a routed kind-1 unit wanders.
void wander(int i) {
  BattleUnit& u = unit_at(i);
  if (u.state != kStateRouted || u.kind != kKindFoeOnly || u.men == 0) return;
  clear_unit(i);
  int f = u.facing;
  if (random_raw() <= 21845) {
    f = random_raw() >> 14;
    if (f != u.facing) u.turn_pending = -1;
  }
  // Only the second queued move is set: two cells in the chosen facing.
  u.moves[1] = make_move(f, 2);
  mark_unit(i);
}

}  // namespace

int morale_bonus(int unit) {
  const BattleUnit& u = unit_at(unit);
  if (u.side != 0 || General(battle.battle_general).status() != kGeneralCommanding) return 0;
  const BattleUnit& c = unit_at(battle.player_general_unit);
  // The bonus is the general's radius minus the Manhattan distance to the commander unit, floored
  // at 0; radius 10 at distance 4 gives 6.
  int distance = std::abs(c.x - u.x) + std::abs(c.y - u.y);
  return std::max(General(battle.battle_general).morale_radius() - distance, 0);
}

void rout_unit(int unit) {
  BattleUnit& u = unit_at(unit);
  u.state = kStateRouted;
  int d = u.side == 1 ? 3 : 1;
  // Side 0 at y 30 gets 14 cells of +y, which ends at row 44, where walk_unit takes it out.
  int cells = u.side == 1 ? u.y : 44 - u.y;
  u.moves[0] = make_move(d, cells);
  if (d != u.facing) u.turn_pending = -1;
}

bool battle_has_ended() {
  bool fighting[2] = {false, false};
  for (int i = 1; i < battle.unit_count; ++i) {
    const BattleUnit& u = unit_at(i);
    if (is_fighting_unit(u)) fighting[u.side & 1] = true;
  }
  if (fighting[0] && fighting[1]) return false;
  // The countdown counts only steps in which a side has no fighting unit, and nothing here resets
  // it. It returns false for the first 30 such calls and true from the 31st.
  return battle.end_countdown++ > 29;
}

void act_unit(int i) {
  BattleUnit& u = unit_at(i);
  if (u.turn_pending != 0) {
    turn_unit(i);
  } else {
    bool fights = true;
    if (u.men != 0 && u.previous_anim != kAnimDead && (u.previous_anim & 15) != kAnimTurn) {
      if (move_cells(u.moves[0]) == 0) {
        if (u.state == kStateSeeking) {
          ai_target_nearest_enemy(i);
          fights = false;
        }
      } else {
        // A unit that walked a cell or got a new target does not fight in this act; a blocked unit
        // does.
        fights = walk_unit(i) != -1;
      }
    }
    if (fights) melee(i);
    wander(i);
  }
  if (u.side == 1) foe_attack_test(i);
  if (u.previous_anim == kAnimDead) {
    u.state = kStateOut;
    clear_unit(i);
  }
  // A unit out of the battle (dead, or gone over an edge) gets no sprite.
  if (u.state == kStateOut) return;
  choose_unit_animation(i);
  add_unit_sprite(i);
}

void run_unit_acts() {
  battle.sprite_count = 0;
  // All 256 slots are copied before any unit acts, so strikes subtract from a snapshot taken at
  // the start of the step.
  for (int i = 0; i < kBattleUnitSlots; ++i) battle.men_after[static_cast<size_t>(i)] = battle.units[static_cast<size_t>(i)].men;
  for (int i = 1; i < battle.unit_count; ++i) {
    BattleUnit& u = unit_at(i);
    if (u.state == kStateOut) continue;
    if (u.frame_counter != 0) add_unit_sprite(i);
    else act_unit(i);
  }
}

void morale_phase() {
  for (int i = 1; i < battle.unit_count; ++i) {
    BattleUnit& u = unit_at(i);
    if (u.men == 0 || u.kind == kKindCommander) continue;
    int after = battle.men_after[static_cast<size_t>(i)];
    int loss = u.men - after;
    // A loss above one sixteenth of the men costs half the loss in morale; for example, 160 men
    // losing 20 drop 10 morale. Below 50 morale, the unit routs when the raw draw times 100,
    // shifted down 16 bits, exceeds twice its morale plus bonus.
    if (16 * loss > u.men) {
      u.morale = static_cast<uint8_t>(std::max(u.morale - loss / 2, 0));
      if (u.morale < 50) {
        uint32_t roll = (uint32_t{random_raw()} * 100) >> 16;
        if (static_cast<int>(roll) > 2 * (u.morale + morale_bonus(i))) rout_unit(i);
      }
    } else if (u.kind == kKindFoeOnly && loss > 0) {
      // A smaller loss still routs a kind-1 unit when the raw draw is at least 49808.
      if (random_raw() >= 49808) rout_unit(i);
    }
    u.men = static_cast<int16_t>(after);
    if (u.men == 0) request_anim(u, kAnimDead);
  }
}

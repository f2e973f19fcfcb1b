// The foe's decisions: the nearest enemy, the attack test and the idle rule.
#include <algorithm>
#include <cstdlib>

#include "battles/land_battle_orders.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/random.h"

// Points the unit's first move toward the nearest unit of the other side that is neither routed
// nor out. When there is no such unit, the first move is cleared.
void ai_target_nearest_enemy(int unit) {
  BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  int best = 0;
  uint32_t best_distance = 0;
  for (int i = 1; i < battle.unit_count; ++i) {
    const BattleUnit& t = battle.units[static_cast<size_t>(i)];
    if (t.side == u.side || t.state == kStateRouted || t.state == kStateOut) continue;
    int dx = u.x - t.x, dy = u.y - t.y;
    // The squared distance is cut to 16 bits. On equal distances a commander replaces the earlier
    // choice.
    uint32_t d = static_cast<uint32_t>(dx * dx + dy * dy) & 0xFFFF;
    if (best == 0 || d < best_distance || (d == best_distance && t.kind == kKindCommander)) {
      best = i;
      best_distance = d;
    }
  }
  if (best == 0) {
    u.moves[0] = kNoMove;
    return;
  }
  const BattleUnit& t = battle.units[static_cast<size_t>(best)];
  int dx = u.x - t.x, dy = u.y - t.y;
  // Each leg covers half the gap, rounded up: dx = 5 gives (5 + 1) / 2 = 3 cells. Direction 0 is
  // +x, 2 is -x, 1 is +y and 3 is -y.
  uint8_t xmove = make_move(u.x > t.x ? 2 : 0, ((std::abs(dx) & 255) + 1) / 2);
  uint8_t ymove = make_move(u.y > t.y ? 3 : 1, ((std::abs(dy) & 255) + 1) / 2);
  bool y_first = dx < dy;
  uint8_t first = y_first ? ymove : xmove, other = y_first ? xmove : ymove;
  // An empty first leg gives way to the other. So does a first leg whose front holds, in its first
  // two cells, a unit of the same side.
  if (move_cells(first) == 0) {
    u.moves[0] = other;
  } else {
    u.moves[0] = first;
    FrontLine front;
    scan_unit_front(unit, move_direction(first), front);
    for (int k = 0; k < std::min(front.count, 2); ++k) {
      uint8_t c = front.cells[k];
      if (c >= 1 && c <= kMaxBattleUnits && battle.units[c].side == u.side) u.moves[0] = other;
    }
  }
  u.turn_pending = -1;
}

void foe_attack_test(int unit) {
  BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  if (u.side != 1 || u.state != kStateHolding || battle.step_counter < 16) return;
  int n = 0;
  for (int i = 1; i < battle.unit_count; ++i) n += battle.units[static_cast<size_t>(i)].state != kStateOut;
  n = std::min(n, 13);
  // The row comes from the units not out, capped at 13: 13 units give row 3, and 1 unit gives row
  // 0. The column is morale / 25.
  int row = (n - 1) / 4;
  uint32_t r = random_below(100);
  uint8_t v = ds_u8(static_cast<uint16_t>(kFoeAttackTable + row * 4 + u.morale / 25));
  // The unit starts seeking when steadiness minus the table value, taken as unsigned 16 bits, is
  // below a roll under 100. A table value above the steadiness wraps to a large number, so the
  // test fails.
  if (static_cast<uint16_t>(battle.foe_steadiness - v) < r) u.state = kStateSeeking;
}

void count_foe_idle_steps() {
  // side_active[1] is cleared after every step. While no foe unit sets it again, idle_steps grows,
  // and from the tenth idle step in a row, a foe with behaviour 1 sends every holding unit
  // seeking.
  if (battle.side_active[1] == 0) {
    if (battle.idle_steps++ >= 9 && battle.foe_tactic_behaviour == 1)
      for (int i = 1; i < battle.unit_count; ++i) {
        BattleUnit& u = battle.units[static_cast<size_t>(i)];
        if (u.side == 1 && u.state == kStateHolding) u.state = kStateSeeking;
      }
  } else {
    battle.idle_steps = 0;
  }
  battle.side_active[1] = 0;
}

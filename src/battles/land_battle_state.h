// The land battle's module state: the units, the 48 x 48 grid with its
// footprint rules, the call values and the loaded resources. It lives from the
// set-up until free_battle_resources.
#pragma once
#include <array>
#include <cstdint>

#include "engine/bytes.h"
#include "engine/sprites.h"

constexpr int kGridSize = 48;
constexpr int kBattleUnitSlots = 256;
constexpr int kMaxBattleUnits = 253;   // unit indices 1..253 fit the grid
constexpr uint8_t kEdgeCell = 254;
constexpr uint8_t kOtherUnit = 255;    // check_unit_footprint: another unit is in the way
constexpr uint8_t kNoMove = 128;       // direction 2, no cells
constexpr uint8_t kKind1Slot = 254;    // deployment slot of the foe's kind-1 units
constexpr int kCommanderSlot = 16;
constexpr int kLastSlot = 17;

enum UnitKind : uint8_t { kKindSecond = 0, kKindFoeOnly = 1, kKindFirst = 2, kKindCommander = 3 };
enum UnitState : uint8_t { kStateNew = 0, kStateHolding = 1, kStateSeeking = 2, kStateRouted = 3, kStateOut = 4 };
enum UnitAnim : uint8_t { kAnimStand = 0, kAnimWalk = 1, kAnimTurn = 2, kAnimFight = 3, kAnimDead = 4 };

struct BattleUnit {
  int16_t men = 0;
  int16_t turn_pending = 0;
  int8_t x = 0, y = 0;
  uint8_t moves[3] = {kNoMove, kNoMove, kNoMove};
  uint8_t sequence = 0;
  uint8_t kind = 0;
  uint8_t side = 0;
  uint8_t morale = 0;
  uint8_t state = 0;
  uint8_t facing = 0;
  uint8_t frame_counter = 0;
  uint8_t previous_anim = 0;
  uint8_t anim = 0;
};

// Move bytes: the direction in bits 7-6, the cells in bits 5-0.
inline int move_direction(uint8_t move) { return move >> 6; }
inline int move_cells(uint8_t move) { return move & 63; }
inline uint8_t make_move(int direction, int cells) { return static_cast<uint8_t>(((direction & 3) << 6) | (cells & 63)); }

struct BattleSprite {
  uint16_t key = 0;
  uint16_t sprite = 0;
  uint8_t frame = 0;
  uint8_t sequence = 0;
};
constexpr int kMaxBattleSprites = 64;

struct LandBattle {
  // Call values.
  int province = 0;
  int army_slot = 0;
  int horde_slot = 255;
  int32_t battle_general = 0;
  int16_t battle_foe_id = 0;
  int16_t foe_troops_b = 0, foe_troops_a = 0, foe_alive = 0;
  uint8_t foe_kind1_men = 0, foe_steadiness = 0, foe_morale = 0;
  uint8_t foe_formation = 0, foe_tactic = 0, player_formation = 0, player_tactic = 0;
  uint8_t foe_tactic_behaviour = 0;
  uint8_t first_kind1_battle[2] = {0, 0};
  int32_t player_general_unit = 0;
  uint8_t battle_field_kind = 0;

  // Units and grid.
  std::array<BattleUnit, kBattleUnitSlots> units{};
  std::array<int16_t, kBattleUnitSlots> men_after{};
  int32_t unit_count = 0;  // entries in use plus one
  std::array<uint8_t, kGridSize * kGridSize> grid{};

  // The step.
  int32_t end_countdown = 0;
  int32_t step_counter = 0;
  int32_t side_active[2] = {0, 0};
  int32_t idle_steps = 0;

  // Drawing.
  std::array<BattleSprite, kMaxBattleSprites> sprites{};
  int32_t sprite_count = 0;
};

extern LandBattle battle;
// The battle's pictures and sets; released by free_battle_resources.
extern std::array<SpriteBank, 7> battle_sprite_banks;
extern MaybeBytes tactics_data;
extern std::array<uint8_t, 64000> battle_background;
extern std::array<uint8_t, 64000> battle_compose;

// Back to the state before any battle (tests and fuzzing).
void reset_land_battle_state();
// Empties the grid and sets its 91 edge cells.
void set_up_battle_grid();

// The grid cell (x, y), or the edge value for a cell outside 0..47.
uint8_t grid_cell(int x, int y);
// The unit's footprint extents along x and along y for a facing.
int footprint_extent_x(uint8_t kind, uint8_t facing);
int footprint_extent_y(uint8_t kind, uint8_t facing);
void mark_unit(int unit);
void clear_unit(int unit);
// 0 when the footprint is free, 254 for the edge or outside, 255 for another
// unit in the way (mode 1: only a unit of the other side).
uint8_t check_unit_footprint(int unit, int mode);
// The unit_widths[kind] cells just beyond the footprint in a direction.
struct FrontLine {
  uint8_t cells[256];
  int count = 0;
};
void scan_unit_front(int unit, int direction, FrontLine& out);
// A fighting unit: men, not a commander, neither routed nor out.
bool is_fighting_unit(const BattleUnit& u);
uint8_t unit_width(uint8_t kind);
uint8_t unit_depth(uint8_t kind);

/*
 * Sets up a land battle in a fixed order. read_foe_values fills the battle's foe fields, which
 * build_battle_units then reads when it appends both sides' units. load_battle_resources draws the
 * battlefield into battle_background and loads the sprite sets and the tactics member.
 * choose_foe_formation counts the foe's units, and choose_foe_tactic also reads the stored
 * formations. deploy_side places the units and records each one's formation slot in moves[0].
 * apply_tactic then replaces that slot with the tactic's first moves, so it must run after
 * deploy_side.
 */
#include "battles/land_battle_setup.h"

#include <algorithm>
#include <string>

#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/archive.h"
#include "engine/display.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr int kKind0UnitSize = 150;
constexpr int kKind1UnitSize = 20;
constexpr int kFoeKind2UnitSize = 500;
constexpr int kMaxKind2UnitSize = 500;
constexpr int kCommanderMen = 5;

// Units needed for m men in units of u; none for zero or fewer men.
int units_for(int m, int u) { return (m <= 0 || u <= 0) ? 0 : (m + u - 1) / u; }

// Provinces 11 to 14 and from 23 on, which decides the sprite-set names and the songs.
bool is_northern(int province) { return (province >= 11 && province <= 14) || province >= 23; }

// Both nibbles of every pixel byte and the transparent colour through the map.
void recolour_bank(SpriteBank& bank, const uint8_t map[16]) {
  // Each byte holds two 4-bit pixels, and both go through the map: with map[3]=5 and map[10]=2,
  // byte 0x3A becomes 0x52. The count is capped by pixel_bytes so a short frame is not overrun.
  for (SpriteFrame& f : bank.frames) {
    f.transparent = map[f.transparent & 15];
    size_t n = std::min(static_cast<size_t>(f.stride) * f.height, f.pixel_bytes);
    auto* pixels = const_cast<uint8_t*>(f.pixels);
    for (size_t i = 0; pixels && i < n; ++i)
      pixels[i] = static_cast<uint8_t>((map[pixels[i] >> 4] << 4) | map[pixels[i] & 15]);
  }
}

// Appends consecutive units from unit_count, and the last one takes the remainder: 320 men in
// units of 150 give 150, 150 and 20. Nothing here bounds unit_count; build_battle_units checks the
// total before calling it.
void add_units(int count_men, int unit_size, uint8_t kind, uint8_t side, uint8_t morale) {
  int n = units_for(count_men, unit_size);
  int left = count_men;
  for (int i = 0; i < n; ++i) {
    BattleUnit& u = battle.units[static_cast<size_t>(battle.unit_count++)];
    u = BattleUnit{};
    u.men = static_cast<int16_t>(std::min(left, unit_size));
    left -= unit_size;
    u.turn_pending = -1;
    u.kind = kind;
    u.side = side;
    u.morale = morale;
    u.facing = side == 0 ? 3 : 1;
    u.sequence = ds_u8(static_cast<uint16_t>(kStartSequences + 2 * kind + side));
  }
}

// Size of the player's first-kind units: a twelfth of troops_a rounded up, at least the
// difficulty's minimum and at most 500. For example, 1200 men give 100 unless the minimum is
// larger.
int kind2_unit_size(const Army& army) {
  int by_twelfth = units_for(army.troops_a(), 12);
  int smallest = ds_u16(static_cast<uint16_t>(kKind2MinSize + 2 * ds_u8(kDifficultyLevels)));
  return std::min(std::max(by_twelfth, smallest), kMaxKind2UnitSize);
}

int foe_style() { return Province(battle.battle_foe_id).foe_style(); }

// The first k in 0..3 whose running sum of the weights at `weights` exceeds r, else 4.
uint8_t pick_by_weights(uint16_t weights, uint32_t r) {
  uint32_t sum = 0;
  for (uint8_t k = 0; k < 4; ++k) {
    sum += ds_u8(static_cast<uint16_t>(weights + k));
    if (sum > r) return k;
  }
  return 4;
}

}  // namespace

// A horde supplies its home as the foe id and may be dead. Natives always count as present, with
// foe_alive set to -1.
bool read_foe_values(int province, int horde_slot) {
  if (horde_slot != kNone) {
    Horde h(horde_slot);
    battle.battle_foe_id = static_cast<int16_t>(h.home());
    battle.foe_troops_b = h.troops_b();
    battle.foe_troops_a = h.troops_a();
    battle.foe_alive = h.alive();
    battle.foe_kind1_men = h.kind1_troops();
    battle.foe_steadiness = h.steadiness();
    battle.foe_morale = h.training();
    return h.alive() != 0;
  }
  Province p(province);
  battle.foe_troops_a = p.troops_a();
  battle.foe_troops_b = p.troops_b();
  battle.foe_kind1_men = p.kind1_troops();
  battle.foe_steadiness = p.steadiness();
  battle.foe_morale = p.troop_training();
  battle.battle_foe_id = static_cast<int16_t>(province);
  battle.foe_alive = -1;
  return true;
}

// Drawing is redirected into battle_background and restored afterwards. Terrain 1 draws one
// picture; any other terrain layers two. The foe's colour entry sits in kFoeColourSlot while the
// sets load and is set to 1 afterwards. A failed set is recorded but the remaining sets still
// load.
bool load_battle_sets(const Archive& archive, int province) {
  battle.battle_field_kind = Province(province).terrain();
  battle_background.fill(0);
  uint8_t* saved_target = draw_target;
  draw_target = battle_background.data();
  if (battle.battle_field_kind == 1) {
    draw_picture_file(archive, "desert.vtp");
  } else {
    draw_picture_file(archive, "battlenw.vtp");
    draw_picture_file(archive, "water.vtp");
  }
  draw_target = saved_target;

  bool northern = is_northern(province);
  ds_set_u8(kFoeColourSlot, ds_u8(static_cast<uint16_t>(kFoeColours + static_cast<uint16_t>(battle.battle_foe_id))));
  // A pixel is a 4-bit colour, two to a byte: an entry above 15 would spill
  // into the neighbouring pixel, so each keeps only its low four bits.
  uint8_t map[16];
  for (int c = 0; c < 16; ++c) map[c] = ds_u8(static_cast<uint16_t>(kFoeRecolourMap + c)) & 15;
  bool all_loaded = true;
  for (int k = 0; k < kBattleSpriteSetCount; ++k) {
    auto record = static_cast<uint16_t>(kBattleSpriteSets + kBattleSpriteSetSize * k);
    // Names are at most 7 characters; for northern provinces, sets 1 and 3 get 'b' as their first
    // letter.
    std::string name(ds_text(static_cast<uint16_t>(record + 4)).substr(0, 7));
    if (northern && (k == 1 || k == 3) && !name.empty()) name[0] = 'b';
    SpriteBank& bank = battle_sprite_banks[static_cast<size_t>(k)];
    if (!load_sprite_bank(bank, archive, name)) {
      all_loaded = false;
      continue;
    }
    // Only sets whose record has byte 8 or 9 nonzero are recoloured.
    if (ds_u8(static_cast<uint16_t>(record + 8)) != 0 || ds_u8(static_cast<uint16_t>(record + 9)) != 0)
      recolour_bank(bank, map);
  }
  ds_set_u8(kFoeColourSlot, 1);
  ds_set_u8(kBattleSongs, northern ? 9 : 11);
  ds_set_u8(static_cast<uint16_t>(kBattleSongs + 1), northern ? 10 : 12);
  return all_loaded;
}

// A member shorter than the table is dropped, so every index apply_tactic takes modulo
// kTacticsTableSize is in range. Without a table apply_tactic gives no moves.
void read_tactics(const Archive& archive) {
  tactics_data = read_archive_member(archive, "tactics.lzw");
  if (tactics_data && tactics_data->size() < static_cast<size_t>(kTacticsTableSize)) {
    report_unusable_member(archive, "tactics.lzw", "shorter than its table");
    tactics_data.reset();
  }
}

// The archive is opened a second time for the tactics, and a failure there does not fail the load.
bool load_battle_resources(int province) {
  Archive archive;
  if (!open_archive(archive, "BATL")) return false;
  bool loaded = load_battle_sets(archive, province);
  close_archive(archive);
  if (!loaded) return false;
  if (open_archive(archive, "BATL")) {
    read_tactics(archive);
    close_archive(archive);
  }
  return true;
}

bool build_battle_units(int army_slot) {
  Army army(army_slot);
  int s = kind2_unit_size(army);
  // Each side adds one unit for its commander.
  int player = units_for(army.troops_b(), kKind0UnitSize) + units_for(army.troops_a(), s) + 1;
  int foe = units_for(battle.foe_kind1_men, kKind1UnitSize) + units_for(battle.foe_troops_b, kKind0UnitSize) +
            units_for(battle.foe_troops_a, kFoeKind2UnitSize) + 1;
  // Both counts are stored even when the limit check below fails.
  ds_set_u16(kFoeUnitCount, static_cast<uint16_t>(foe));
  ds_set_u16(kPlayerUnitCount, static_cast<uint16_t>(player));
  if (player + foe > kMaxBattleUnits) return false;
  battle.units.fill(BattleUnit{});
  battle.men_after.fill(0);
  // Unit 0 stays unused, since grid cells use 0 for free.
  battle.unit_count = 1;
  uint8_t training = army.training();
  // Order: player second kind, player first kind, player commander, then foe kind-only, second,
  // first and commander.
  add_units(army.troops_b(), kKind0UnitSize, kKindSecond, 0, training);
  add_units(army.troops_a(), s, kKindFirst, 0, training);
  battle.player_general_unit = battle.unit_count;
  add_units(kCommanderMen, kCommanderMen, kKindCommander, 0, training);
  uint8_t morale = battle.foe_morale;
  add_units(battle.foe_kind1_men, kKind1UnitSize, kKindFoeOnly, 1, morale);
  add_units(battle.foe_troops_b, kKind0UnitSize, kKindSecond, 1, morale);
  add_units(battle.foe_troops_a, kFoeKind2UnitSize, kKindFirst, 1, morale);
  add_units(kCommanderMen, kCommanderMen, kKindCommander, 1, morale);
  return true;
}

uint8_t choose_foe_formation() {
  int n = 0;
  for (int i = 1; i < battle.unit_count; ++i) n += battle.units[static_cast<size_t>(i)].side == 1;
  // Four foe units per row of odds. For example, 7 foe units give row (7-2)/4 = 1. Each style
  // spans 20 bytes of 5-byte rows.
  uint32_t row = static_cast<uint32_t>(n - 2) / 4;
  auto weights = static_cast<uint16_t>(kFoeFormationOdds + 20u * static_cast<uint32_t>(foe_style()) + 5u * row);
  return pick_by_weights(weights, random_below(100));
}

uint8_t choose_foe_tactic() {
  auto entry = static_cast<uint16_t>(kFoeTacticOdds + 2 * (5 * foe_style() + battle.foe_formation));
  uint16_t w = ds_u16(entry);
  // A zero entry picks a tactic from random_raw's bits above 14 instead of the odds.
  if (w == 0) return static_cast<uint8_t>(random_raw() >> 14);
  return pick_by_weights(static_cast<uint16_t>(w + 5 * battle.player_formation), random_below(100));
}

uint16_t tactic_record(int formation, int tactic) {
  return static_cast<uint16_t>(kTacticRecords + 50 * formation + kTacticRecordSize * tactic);
}

void label_tactic_menu(int formation) {
  MenuDescriptor menu(kTacticMenu);
  for (int t = 0; t < 4; ++t) menu.item(t).set_label(ds_u16(tactic_record(formation, t)));
}

// A slot's offsets are subtracted from the side's anchor, or added when mirror is set. Foe
// kind-only units take fixed columns and a row and get the kKind1Slot marker. Up to four unplaced
// second-kind units then take the record's first slots, with the foe shifted by one cell. Each
// remaining unit tries successive slots until its footprint overlaps nothing. The commander always
// takes kCommanderSlot, is accepted even when it overlaps, and never uses up a slot.
void deploy_side(int formation, int side, int mirror) {
  uint16_t r = ds_u16(static_cast<uint16_t>(kFormationRecords + 2 * formation));
  auto anchor_at = static_cast<uint16_t>(r + kFormationAnchorOffset + 2 * side);
  uint8_t ax = ds_u8(anchor_at), ay = ds_u8(static_cast<uint16_t>(anchor_at + 1));
  auto place = [&](BattleUnit& u, int slot) {
    auto off = static_cast<uint16_t>(r + kFormationSlotsOffset + 2 * slot);
    uint8_t dx = ds_u8(off), dy = ds_u8(static_cast<uint16_t>(off + 1));
    u.x = static_cast<int8_t>(mirror ? ax + dx : ax - dx);
    u.y = static_cast<int8_t>(mirror ? ay + dy : ay - dy);
  };

  if (side == 1) {
    int i = 0;
    for (int k = 1; k < battle.unit_count; ++k) {
      BattleUnit& u = battle.units[static_cast<size_t>(k)];
      if (u.side != 1 || u.kind != kKindFoeOnly) continue;
      u.x = ds_i8(static_cast<uint16_t>(kKind1Columns + 6 * formation + i));
      u.y = ds_i8(static_cast<uint16_t>(kKind1Rows + formation));
      ++i;
      if (u.state != kStateOut) mark_unit(k);
      u.moves[0] = kKind1Slot;
    }
  }

  int next = 1;
  for (int i = 0; i < 4; ++i) {
    while (next < battle.unit_count) {
      const BattleUnit& u = battle.units[static_cast<size_t>(next)];
      if (u.side == side && u.kind == kKindSecond && u.x == 0 && u.y == 0) break;
      ++next;
    }
    if (next >= battle.unit_count) break;
    BattleUnit& u = battle.units[static_cast<size_t>(next)];
    uint8_t slot = ds_u8(static_cast<uint16_t>(r + kFormationFirstSlots + i));
    place(u, slot);
    if (side == 1) {
      u.x = static_cast<int8_t>(u.x - 1);
      u.y = static_cast<int8_t>(u.y - 1);
    }
    u.moves[0] = slot;
    if (u.state != kStateOut) mark_unit(next);
    ++next;
  }

  int k = 0;
  // Once k passes kLastSlot, the remaining units keep moves[0] unset and the loop ends.
  for (int i = 1; i < battle.unit_count && k <= kLastSlot; ++i) {
    BattleUnit& u = battle.units[static_cast<size_t>(i)];
    if (u.side != side || u.moves[0] != kNoMove) continue;
    while (k <= kLastSlot) {
      bool commander = u.kind == kKindCommander;
      int slot = commander ? kCommanderSlot : k;
      place(u, slot);
      if (side == 1) {
        u.x = static_cast<int8_t>(u.x - (unit_width(u.kind) - 1));
        if (u.kind != kKindFirst) u.y = static_cast<int8_t>(u.y - 1);
      }
      if (!commander) ++k;
      if (check_unit_footprint(i, 0) == 0 || commander) {
        u.moves[0] = static_cast<uint8_t>(slot);
        if (u.state != kStateOut) mark_unit(i);
        break;
      }
    }
  }
}

// Each of the three move offsets in the record indexes the tactics table at offset plus the unit's
// slot. 0xFFFF means no move. Foe moves have their top bit flipped. Kind-only units get a fixed
// first move instead, and every unit handled is set to holding.
void apply_tactic(uint16_t record, int side) {
  const Bytes* table = tactics_data ? &*tactics_data : nullptr;
  for (int i = 1; i < battle.unit_count; ++i) {
    BattleUnit& u = battle.units[static_cast<size_t>(i)];
    if (u.side != side) continue;
    // A unit already out of the battle stays out: revived it could never be struck.
    if (u.state == kStateOut) continue;
    uint8_t slot = u.moves[0];
    if (slot == kKind1Slot) {
      u.moves[0] = make_move(1, 11);
    } else {
      for (int j = 0; j < 3; ++j) {
        uint16_t offset = ds_u16(static_cast<uint16_t>(record + 2 + 2 * j));
        if (offset == 0xFFFF) {
          u.moves[j] = kNoMove;
          continue;
        }
        uint8_t b = table ? (*table)[(static_cast<uint32_t>(offset) + slot) % kTacticsTableSize] : kNoMove;
        u.moves[j] = side == 1 ? static_cast<uint8_t>(b ^ 0x80) : b;
      }
    }
    u.state = kStateHolding;
  }
}

// The land battle over a patched demo image: its tables, the sprite sets'
// records and colour map, and a "tactics.lzw" of the input; the set-up,
// steps and outcome run headless.
#include <cstring>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_orders.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_step.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/land_battle.h"
#include "gamedata/demo_directory.h"
#include "world/campaign_state.h"

namespace {

constexpr uint16_t kBattleTablesStart = 0x6AE8;
constexpr uint16_t kBattleTablesSpan = 0x1000;
constexpr int kFuzzSteps = 40;

const Archive& demo_batl() {
  static Archive archive = [] {
    gamedata::ArchiveBuilder batl;
    gamedata::add_land_battle_members(batl);
    Archive a;
    open_archive_from_bytes(a, batl.dir_bytes(), batl.dat_bytes());
    return a;
  }();
  return archive;
}

}  // namespace

int fuzz_land_battle(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  set_clock_source(&clock);
  quit_requested = 1;  // every box and wait ends at once
  max_unpacked_length = kFuzzUnpackedLimit;
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  reset_display_state();
  select_font(kDefaultFont);

  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  int province = in.u8() % kProvinceCount;
  int horde_slot = in.u8();
  horde_slot = horde_slot < kHordeCount ? horde_slot : kNone;
  uint8_t player_formation = in.u8();
  uint8_t player_tactic = in.u8() % 4;
  Army(0).set_troops_a(in.i16());
  Army(0).set_troops_b(in.i16());
  Army(0).set_general(in.u8());
  // The tactics member, stored or (by its flag byte) packed.
  uint8_t flags = in.u8() & 0x80;
  Bytes tactics = in.take(in.u16() % 1024);
  while (in.remaining() >= 3) {
    uint16_t at = in.u16();
    if ((at & 0x8000) == 0) at = static_cast<uint16_t>(kBattleTablesStart + at % kBattleTablesSpan);
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }

  reset_land_battle_state();
  battle.province = province;
  battle.army_slot = 0;
  battle.horde_slot = horde_slot;
  battle.battle_general = is_general(Army(0).general()) ? Army(0).general() : 0;
  if (read_foe_values(province, horde_slot)) {
    set_up_battle_grid();
    gamedata::ArchiveBuilder tactics_archive;
    tactics_archive.add_raw("tactics.lzw", tactics, flags);
    Archive small;
    if (open_archive_from_bytes(small, tactics_archive.dir_bytes(), tactics_archive.dat_bytes())) read_tactics(small);
    if (load_battle_sets(demo_batl(), province) && build_battle_units(0)) {
      battle.foe_formation = choose_foe_formation();
      battle.player_formation = player_formation;
      deploy_side(player_formation, 0, 1);
      deploy_side(battle.foe_formation, 1, 0);
      label_tactic_menu(player_formation);
      battle.foe_tactic = choose_foe_tactic();
      battle.player_tactic = player_tactic;
      apply_tactic(tactic_record(player_formation, player_tactic), 0);
      apply_tactic(tactic_record(battle.foe_formation, battle.foe_tactic), 1);
      for (int step = 0; step < kFuzzSteps && !battle_has_ended(); ++step) {
        run_unit_acts();
        morale_phase();
        compose_battle_frame();
        count_foe_idle_steps();
        ++battle.step_counter;
      }
      for (int i = 1; i < battle.unit_count; i += 7) {
        draw_unit_orders(i);
        draw_unit_info_panel(i);
        find_unit_near_cell(battle.units[static_cast<size_t>(i)].x, battle.units[static_cast<size_t>(i)].y);
      }
      finish_land_battle();
    }
  }
  free_battle_resources();
  max_unpacked_length = kMaxUnpackedLength;
  quit_requested = 0;
  set_clock_source(nullptr);
  return 0;
}

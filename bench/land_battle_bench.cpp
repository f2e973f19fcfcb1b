// One step of a land battle on a full field: both sides at the unit table's
// limit, every unit acting, the blows, the morale phase and the composed frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "battles/land_battle_drawing.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_step.h"
#include "battles/land_battle_tables.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/random.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/land_battle.h"
#include "gamedata/demo_directory.h"
#include "reference.h"

namespace {

constexpr int kUnitsPerSide = kMaxBattleUnits / 2;
constexpr double kStepBudgetSeconds = 12.0 / kTicksPerSecond;

// Fills one side's half of the field with units of 150, lattice by lattice;
// where the field is full they stand over each other.
void fill_side(uint8_t side, int y_from, int y_to) {
  int placed = 0;
  for (int pass = 0; placed < kUnitsPerSide; ++pass)
    for (int y = y_from + pass % 2; y <= y_to && placed < kUnitsPerSide; y += 2)
      for (int x = pass % 3; x < kGridSize && placed < kUnitsPerSide; x += 3) {
        int i = battle.unit_count;
        BattleUnit& u = battle.units[static_cast<size_t>(i)];
        u = BattleUnit{};
        u.men = 150;
        u.kind = (x / 3) % 2 == 0 ? kKindFirst : kKindSecond;
        u.side = side;
        u.facing = side == 0 ? 3 : 1;
        u.morale = 70;
        u.state = kStateSeeking;
        u.x = static_cast<int8_t>(x);
        u.y = static_cast<int8_t>(y);
        u.moves[0] = make_move(side == 0 ? 3 : 1, 20);
        u.sequence = ds_u8(static_cast<uint16_t>(kStartSequences + 2 * u.kind + side));
        mark_unit(i);
        if (u.state == kStateOut) continue;
        ++battle.unit_count;
        ++placed;
      }
}

void BM_LandBattleStep(benchmark::State& state) {
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  gamedata::ArchiveBuilder batl;
  gamedata::add_land_battle_members(batl);
  Archive archive;
  open_archive_from_bytes(archive, batl.dir_bytes(), batl.dat_bytes());
  reset_land_battle_state();
  battle.province = 5;
  battle.battle_foe_id = 5;
  load_battle_sets(archive, 5);
  set_up_battle_grid();
  battle.unit_count = 1;
  fill_side(1, 4, 22);
  fill_side(0, 24, 43);
  seed_random(99);
  const LandBattle start = battle;

  using Clock = std::chrono::steady_clock;
  double total = 0;
  for (auto _ : state) {
    battle = start;
    auto t0 = Clock::now();
    run_unit_acts();
    morale_phase();
    compose_battle_frame();
    benchmark::ClobberMemory();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    total += s;
    state.SetIterationTime(s);
  }
  double per_step = total / static_cast<double>(state.iterations());
  state.counters["units"] = battle.unit_count - 1;
  state.counters["steps_per_second"] = 1.0 / per_step;
  // The reference: a step may take 12 ticks before its frame is skipped.
  state.counters["fraction_of_tick_budget"] = per_step / kStepBudgetSeconds;
  report_memcpy_ratio(state, per_step, kPageSize);
  free_battle_resources();
}
BENCHMARK(BM_LandBattleStep)->UseManualTime();

}  // namespace

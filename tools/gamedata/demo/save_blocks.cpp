#include "gamedata/demo/save_blocks.h"

#include "arena/gladiator_data.h"
#include "campaign/game_menu_data.h"
#include "engine/saved_games.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// State of the arena games and the naval battle that outlives their screens.
constexpr uint16_t kGladiatorRecords = 0x7E3E;  // ten records and three recruits of 10 bytes
constexpr uint16_t kRaceGradeOdds = 0x87EE;
constexpr uint16_t kRivalsTurn = 0x892E;
constexpr uint16_t kRatingBase = 0x8BA6;
constexpr uint16_t kRivalRatings = 0xAAC2;
constexpr uint16_t kChariotRecords = 0xC2BE;  // four of 18 bytes
constexpr uint16_t kRivalStyles = 0xC368;
// The two flagships, the battle's single values and the fleet battle's hits,
// totals and men aboard, up to the last of them.
constexpr uint16_t kNavalShipStates = 0xC36E;
constexpr uint16_t kNavalShipStatesEnd = 0xC40C;

constexpr uint16_t kUnrestEventValues = kRomeUnrestChance;  // chances, target, the two running flags
constexpr uint16_t kCareerCountersEnd = kAlliancesMade + 2;

}  // namespace

const std::vector<NamedSaveBlock>& demo_named_save_blocks() {
  static const std::vector<NamedSaveBlock> blocks = {
      {"save tag", kSaveTag, kSaveTagSize},
      {"description", kSaveNameEdit, 48},
      {"unrest events", kUnrestEventValues, kEventDone - kUnrestEventValues},
      {"random events done", kEventDone, 2 * kRandomEventCount},
      {"fleets", kFleets, kFleetSize * kFleetCount},
      {"games and race turns", kGamesArranged, 6},
      {"armies", kArmies, kArmySize * kArmyCount},
      {"generals", kGenerals, kGeneralSize * kGeneralCount},
      {"horde spawn chance", kHordeSpawnChance, 1},
      {"provinces", kProvinces, kProvinceSize * kProvinceCount},
      {"prestige", kPrestige, 2},
      {"rank", kRank, 1},
      {"empire tax rate", kEmpireTaxRate, 1},
      {"treasury, turn, popularity", kTreasury, kPopularity + 1 - kTreasury},
      {"gladiator records", kGladiatorRecords, 130},
      {"gladiators' tempo", kComputerTempo, 1},
      {"race odds", kRaceGradeOdds, 3},
      {"race rivals' turn", kRivalsTurn, 2},
      {"race rating base", kRatingBase, 1},
      {"race rival ratings", kRivalRatings, 4},
      {"career counters", kEnemyMenKilled, kCareerCountersEnd - kEnemyMenKilled},
      {"hordes", kHordes, kHordeSize * kHordeCount},
      {"chariots", kChariotRecords, 4 * 18},
      {"race rival styles", kRivalStyles, 4},
      {"naval flagships and fleet battle", kNavalShipStates, kNavalShipStatesEnd - kNavalShipStates},
  };
  return blocks;
}

std::vector<SaveBlockSpec> demo_save_blocks() {
  std::vector<SaveBlockSpec> specs;
  for (const NamedSaveBlock& b : demo_named_save_blocks()) specs.push_back({b.ds_offset, b.length});
  return specs;
}

}  // namespace gamedata

// The demo's save block table against the campaign state that travels with a
// saved game: every piece is in a block, so a block left out is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "campaign/game_menu_data.h"
#include "engine/saved_games.h"
#include "gamedata/demo_directory.h"
#include "gamedata/save_builder.h"
#include "world/campaign_state.h"

namespace {

using gamedata::SaveBlockSpec;

struct SavedState {
  const char* name;
  uint32_t offset;
  uint32_t length;
};

// What the game keeps in the image from one turn to the next, read off the
// records and values of the campaign and of the modules that keep state
// between their screens.
const SavedState kSavedState[] = {
    {"save tag", kSaveTag, kSaveTagSize},
    {"description", kSaveNameEdit, 48},
    // Records.
    {"provinces", kProvinces, kProvinceSize * kProvinceCount},
    {"armies", kArmies, kArmySize * kArmyCount},
    {"generals", kGenerals, kGeneralSize * kGeneralCount},
    {"fleets", kFleets, kFleetSize * kFleetCount},
    {"hordes", kHordes, kHordeSize * kHordeCount},
    {"random events done", kEventDone, 2 * kRandomEventCount},
    // Single values.
    {"treasury", kTreasury, 2},
    {"turn", kTurn, 2},
    {"popularity", kPopularity, 1},
    {"prestige", kPrestige, 2},
    {"rank", kRank, 1},
    {"Rome unrest chance", kRomeUnrestChance, 1},
    {"province unrest chance", kProvinceUnrestChance, 1},
    {"province unrest target", kProvinceUnrestTarget, 1},
    {"Rome unrest running", kRomeUnrestActive, 2},
    {"province unrest running", kProvinceUnrestActive, 2},
    {"horde spawn chance", kHordeSpawnChance, 1},
    {"games arranged", kGamesArranged, 2},
    {"last games turn", kLastGamesTurn, 2},
    {"last race turn", kLastRaceTurn, 2},
    {"empire tax rate", kEmpireTaxRate, 1},
    // Career counters.
    {"enemy men killed", kEnemyMenKilled, 4},
    {"men lost", kMenLost, 4},
    {"enemy ships sunk", kEnemyShipsSunk, 4},
    {"ships lost", kShipsLost, 4},
    {"score total", kScoreTotal, 4},
    {"race winnings", kRaceWinnings, 4},
    {"plunder total", kPlunderTotal, 4},
    {"land battles fought", kLandBattlesFought, 2},
    {"land battles won", kLandBattlesWon, 2},
    {"naval battles fought", kNavalBattlesFought, 2},
    {"naval battles won", kNavalBattlesWon, 2},
    {"spectacles held", kSpectaclesHeld, 2},
    {"races held", kRacesHeld, 2},
    {"races won", kRacesWon, 2},
    {"alliances made", kAlliancesMade, 2},
    // The gladiators, the race and the naval flagships.
    {"gladiator records", 0x7E3E, 10 * 10},
    {"chariot records", 0xC2BE, 4 * 18},
    {"rivals' turn", 0x892E, 2},
    {"rival styles", 0xC368, 4},
    {"rival ratings", 0xAAC2, 4},
    {"rating base", 0x8BA6, 1},
    {"race odds", 0x87EE, 3},
    {"naval flagships", 0xC36E, 0xC38E - 0xC36E},
};

std::vector<SaveBlockSpec> demo_table() { return gamedata::read_save_block_table(gamedata::demo_image().image()); }

TEST(DemoSaveBlocks, EveryPieceOfSavedStateIsInABlock) {
  const std::vector<SaveBlockSpec> table = demo_table();
  for (const SavedState& s : kSavedState)
    for (uint32_t at = s.offset; at < s.offset + s.length; ++at) {
      bool covered = std::any_of(table.begin(), table.end(), [at](const SaveBlockSpec& b) {
        return b.ds_offset <= at && at < uint32_t{b.ds_offset} + b.length;
      });
      EXPECT_TRUE(covered) << s.name << " at DS:0x" << std::hex << at;
    }
}

TEST(DemoSaveBlocks, HeaderFirstAndNoByteTwice) {
  const std::vector<SaveBlockSpec> table = demo_table();
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[0].ds_offset, kSaveTag);
  EXPECT_EQ(table[0].length, kSaveTagSize);
  EXPECT_EQ(table[1].ds_offset, kSaveNameEdit);
  EXPECT_EQ(table[1].length, 48);
  std::vector<bool> used(kImageSize, false);
  for (const SaveBlockSpec& b : table)
    for (uint32_t at = b.ds_offset; at < uint32_t{b.ds_offset} + b.length; ++at) {
      EXPECT_FALSE(used[at]) << "DS:0x" << std::hex << at << " is saved twice";
      used[at] = true;
    }
}

}  // namespace

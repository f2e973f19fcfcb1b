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
// between their screens. Written from what each module says it keeps, not
// from the table, so a block the table leaves out is caught.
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
    // The gladiators, the race and the naval battle.
    {"gladiator records", 0x7E3E, 10 * 10},
    {"gladiators' tempo", 0x800D, 1},  // runs on from fight to fight
    {"chariot records", 0xC2BE, 4 * 18},
    {"rivals' turn", 0x892E, 2},
    {"rival styles", 0xC368, 4},
    {"rival ratings", 0xAAC2, 4},
    {"rating base", 0x8BA6, 1},
    {"race odds", 0x87EE, 3},
    // The two flagships, field by field (a pair of values per field, a
    // point or box per ship), then the battle's single values.
    {"flagship skill", 0xC36E, 2},
    {"flagship bearing", 0xC370, 2},
    {"flagship positions", 0xC372, 2 * 4},
    {"flagship types", 0xC37A, 2},
    {"speed text timer", 0xC37C, 1},
    {"fleet loss remainders", 0xC37E, 3 * 2},
    {"flagship crews", 0xC384, 2 * 2},
    {"ship distance", 0xC388, 2},
    {"rammer", 0xC38A, 2},
    {"fleet round interval", 0xC38C, 2},
    {"flagship headings", 0xC38E, 2},
    {"flagship speeds", 0xC390, 2},
    {"flagship speed levels", 0xC392, 2},
    {"flagship hulls", 0xC394, 2},
    {"flagship oar frames", 0xC396, 2},
    {"missile states", 0xC398, 2},
    {"level requests", 0xC39A, 2},
    {"turn requests", 0xC39C, 2},
    {"movement fractions", 0xC39E, 2 * 4},
    {"fire counters", 0xC3A6, 2},
    {"grapple timers", 0xC3B0, 2},
    {"volleys active", 0xC3C2, 2},
    {"volley ranges", 0xC3C4, 2 * 2},
    {"missile ranges", 0xC3C8, 2 * 2},
    {"missile headings", 0xC3CC, 2},
    {"volley headings", 0xC3CE, 2},
    {"missile positions", 0xC3D0, 2 * 4},
    {"volley positions", 0xC3D8, 2 * 4},
    {"missile fractions", 0xC3E0, 2 * 4},
    {"volley fractions", 0xC3E8, 2 * 4},
    {"ship boxes", 0xC3F0, 2 * 8},
    {"fleet hits", 0xC400, 2 * 2},
    {"fleet totals", 0xC404, 2 * 2},
    {"men aboard", 0xC408, 2 * 2},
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

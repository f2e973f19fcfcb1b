/*
 * Writes the demo campaign's starting treasury, turn, popularity, prestige, rank, tax rate and
 * raider spawn chance into the image.
 */
#include "gamedata/demo/campaign_start.h"

#include "gamedata/demo/end_of_turn.h"
#include "world/campaign_state.h"

namespace gamedata {

void write_demo_campaign_start(ImageBuilder& image) {
  image.u16(kTreasury, kDemoStartTreasury);
  image.u16(kTurn, 0);
  image.u8(kPopularity, kDemoStartPopularity);
  image.i16(kPrestige, kDemoStartPrestige);
  // Rank counts the leading thresholds below the start prestige, at most 8: if the first two are
  // under 100 and the third is not, rank is 2.
  uint8_t rank = 0;
  while (rank < 8 && kDemoRankThresholds[rank] < kDemoStartPrestige) ++rank;
  image.u8(kRank, rank);
  image.u8(kEmpireTaxRate, kDemoStartTaxRate);
  image.u8(kHordeSpawnChance, 10);
}

}  // namespace gamedata

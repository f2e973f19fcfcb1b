#include "gamedata/demo/hordes.h"

#include "campaign/hordes_and_enemy_fleets.h"

namespace gamedata {

// The frontier far from Rome: from each it takes a horde at least two steps to
// reach the starting provinces, so the first hordes can be met before they
// strike. Britannia, Scythia, Sarmatia, Mauretania, Aegyptus, Asia, Germania,
// and Numidia for the slot the weights leave over.
const uint8_t kDemoSpawnProvinces[8] = {1, 8, 7, 22, 26, 21, 3, 23};

namespace {

// By era (eight turns each from turn 5): the % weight of spawn slots 0..6;
// what the row leaves to 100 goes to slot 7. The north stirs first, the east
// and Africa later.
const uint8_t kWeights[kSpawnEras][kSpawnWeightSlots] = {
    {20, 20, 15, 10, 0, 0, 15},
    {15, 15, 15, 15, 10, 5, 15},
    {10, 15, 15, 15, 15, 10, 10},
    {10, 10, 15, 15, 15, 15, 10},
    {10, 10, 10, 15, 15, 20, 10},
};

// By the number of Roman provinces / 5: a wider empire has a longer frontier
// for raiders to cross.
const uint8_t kRaiderChances[kRaiderChanceRows] = {25, 30, 35, 40, 45, 50};

}  // namespace

void write_demo_hordes(ImageBuilder& image) {
  for (int era = 0; era < kSpawnEras; ++era)
    image.bytes(static_cast<uint16_t>(kSpawnWeights + kSpawnWeightSlots * era), kWeights[era], kSpawnWeightSlots);
  image.bytes(kRaiderChance, kRaiderChances, kRaiderChanceRows);
  image.bytes(kSpawnProvince, kDemoSpawnProvinces, kSpawnSlots);
  image.bytes(kSpawnHome, kDemoSpawnProvinces, kSpawnSlots);
  image.text(kRomeAttackedText1, "Warriors of ");
  image.text(kRomeAttackedText2, " attack\nRome itself!");
  image.text(kFleetCutOffText, "Cut off from safe waters,\nthe fleet is lost.");
}

}  // namespace gamedata

// The single values a demo campaign starts from: money for a few turns of
// decisions, the people's favour and the player's prestige half way up their
// ranges, the first year.
#pragma once
#include <cstdint>

#include "gamedata/image_builder.h"

namespace gamedata {

constexpr uint16_t kDemoStartTreasury = 400;
constexpr uint8_t kDemoStartPopularity = 50;
constexpr int16_t kDemoStartPrestige = 100;
// Each end of turn a rate of 2 or more raises a province's unrest and 0 or 1
// lowers it, and the loyalty of a young province stays small: taxed at 2 its
// unrest outgrows its revolt margin within a few turns. So the rate a new
// province starts at is the highest one that keeps it calm.
constexpr uint8_t kDemoStartTaxRate = 1;

// Treasury, turn, popularity, prestige, rank, the empire's tax rate and the
// raiders' spawn chance; the career counters start at 0 (unwritten).
void write_demo_campaign_start(ImageBuilder& image);

}  // namespace gamedata

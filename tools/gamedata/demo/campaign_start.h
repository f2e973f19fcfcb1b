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
constexpr uint8_t kDemoStartTaxRate = 2;

// Treasury, turn, popularity, prestige, rank, the empire's tax rate and the
// raiders' spawn chance; the career counters start at 0 (unwritten).
void write_demo_campaign_start(ImageBuilder& image);

}  // namespace gamedata

// Sprites of the demo's land battle: little soldiers, elephants and
// commanders drawn over a unit's footprint, for every facing and pose.
#pragma once
#include <cstdint>

#include "gamedata/picture_builder.h"

namespace gamedata {

enum class TroopLook { kRoman, kNorthern };
// Poses of a facing's six pictures.
enum BattlePose { kPoseStand, kPoseWalkA, kPoseWalkB, kPoseFightA, kPoseFightB, kPoseDead, kPoseCount };
constexpr uint8_t kBattleTransparent = 13;
// Footprints by kind: cells across the facing and along it.
constexpr uint8_t kDemoUnitWidths[4] = {3, 2, 3, 1};
constexpr uint8_t kDemoUnitDepths[4] = {2, 2, 2, 1};
// The tunic colour, which the game recolours for the foe.
constexpr uint8_t kTunicColour = 4;

// One picture of a unit of the kind, facing and pose; its hot spot is the top
// corner of the footprint's first cell.
Picture battle_unit_picture(int kind, int facing, int pose, TroopLook look);

}  // namespace gamedata

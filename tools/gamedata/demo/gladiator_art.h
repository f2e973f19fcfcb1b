// The pictures of the demo's gladiator games: the entry picture, the arena,
// the selection panels, the verdict, the portraits and the fighters' poses.
#pragma once
#include <cstdint>

#include "gamedata/picture_builder.h"

namespace gamedata {

// Poses of a fighter set, by sprite frame.
enum FighterPose : uint8_t {
  kPoseStand, kPoseStep, kPoseWindUp, kPoseHighCut, kPoseLowCut, kPoseCrouch,
  kPoseShieldUp, kPoseLeap, kPoseHurt, kPoseKneel, kPoseLying, kPoseDeathBlow,
  kFighterPoseCount
};

// Type 0 fights with a sword and a tall shield, type 1 with a trident and a net.
Picture fighter_pose(int type, FighterPose pose, bool facing_right, uint8_t tunic);
// A big or a small portrait of a type; the stand-in portrait for hired slots.
Picture gladiator_portrait(int type, bool big);
Picture hired_portrait(bool big);

Picture arena_entry_picture();
Picture arena_upper_picture();   // rows 0..125 of the fight screen
Picture arena_bottom_picture();  // the 74 rows of sand below
Picture selection_panel();
Picture selection_torch();
// The verdict: a raised thumb in the spare box, a lowered one in the kill box
// (the boxes relative to the picture's top-left corner).
constexpr int kVerdictWidth = 156, kVerdictHeight = 60;
constexpr int kSpareBoxLeft = 10, kKillBoxLeft = 102, kVerdictBoxTop = 8, kVerdictBoxSize = 60 - 16;
Picture verdict_picture();

}  // namespace gamedata

// The demo's fight tables as the fight reads them: every fall runs to the end
// of the fight, and every move a healthy fighter is given comes back to a
// frame that takes the next command.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "arena/gladiator_data.h"
#include "engine/archive.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/gladiators.h"
#include "gamedata/demo_directory.h"

namespace {

// Far more frame changes than any move or fall of the demo needs.
constexpr int kLongestRun = 32;

struct FrameRun {
  bool over = false;        // reached frame 255
  bool commanded = false;   // reached a frame that takes commands
  bool commands_on_the_way = false;
  bool strikes = false;     // passed a frame with an attack
  std::set<uint8_t> sprites;
};

// Follows the table from `frame` through its next frames until a frame that
// takes commands (not counting the first) or the end of the fight.
FrameRun follow(uint16_t table, uint8_t frame) {
  FrameRun run;
  for (int step = 0; step < kLongestRun; ++step) {
    const FrameRecord rec(table, frame);
    run.sprites.insert(rec.sprite());
    run.strikes = run.strikes || rec.attack() != 0;
    if (step > 0 && rec.takes_command()) {
      run.commanded = true;
      return run;
    }
    run.commands_on_the_way = run.commands_on_the_way || rec.takes_command();
    frame = rec.next();
    if (frame == kFightOverFrame) {
      run.over = true;
      return run;
    }
  }
  return run;
}

struct FightTable {
  std::string name;
  uint16_t table;
  size_t poses;  // frames of the fighter set that draws it
  std::set<uint8_t> healthy_moves;
};

class DemoGladiatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(ds_image, gamedata::demo_image().image().data(), kImageSize);
    gamedata::ArchiveBuilder mglad;
    gamedata::add_gladiator_members(mglad);
    ASSERT_TRUE(open_archive_from_bytes(archive_, mglad.dir_bytes(), mglad.dat_bytes()));
  }

  size_t poses(uint16_t set_names, int type) {
    SpriteBank set;
    load_sprite_bank(set, archive_, ds_string_at(static_cast<uint16_t>(set_names + 2 * type)));
    return set.frame_count();
  }

  // The four tables with the frames the rules give a fighter who stands:
  // the player's keys, and the computer's moves of every style with the
  // close moves of its tables.
  std::vector<FightTable> tables() {
    std::set<uint8_t> keys = {kIdleFrame,   kAdvanceFrame, kRetreatFrame, kHighCutFrame,
                              kLowCutFrame, kCrouchFrame,  kLeapFrame,    kRaiseFrame};
    std::set<uint8_t> computer = {kAdvanceFrame, kRetreatFrame, kHighCutFrame, kLowCutFrame,
                                  kCrouchFrame,  kLeapFrame,    kRaiseFrame};
    for (uint16_t moves : {kCloseMovesCautious, kCloseMovesBold})
      for (int k = 0; k < kCloseMoveCount; ++k) computer.insert(ds_u8(static_cast<uint16_t>(moves + k)));
    std::vector<FightTable> out;
    for (int type = 0; type < 2; ++type) {
      out.push_back({"player type " + std::to_string(type),
                     ds_u16(static_cast<uint16_t>(kPlayerFrameTables + 2 * type)), poses(kPlayerFighterSetNames, type),
                     keys});
      out.push_back({"opponent type " + std::to_string(type),
                     ds_u16(static_cast<uint16_t>(kOpponentFrameTables + 2 * type)),
                     poses(kOpponentFighterSetNames, type), computer});
    }
    return out;
  }

  Archive archive_;
};

TEST_F(DemoGladiatorsTest, EveryFallRunsToTheEndOfTheFight) {
  for (const FightTable& t : tables()) {
    SCOPED_TRACE(t.name);
    ASSERT_GT(t.poses, 0u);
    // Any fighter below 1 health: frame 9, with no command point on the way
    // (one would start the fall again).
    const FrameRun fall = follow(t.table, kFallFrame);
    EXPECT_TRUE(fall.over);
    EXPECT_FALSE(fall.commands_on_the_way);
    for (uint8_t sprite : fall.sprites) EXPECT_LT(sprite, t.poses);
    // The berserker's strike past his wounds: a blow, then the command point
    // where he falls.
    const FrameRun last_strike = follow(t.table, kLowCutFrame);
    EXPECT_TRUE(last_strike.strikes);
    EXPECT_TRUE(last_strike.commanded);
  }
}

TEST_F(DemoGladiatorsTest, EveryHealthyMoveComesBackToACommand) {
  for (const FightTable& t : tables()) {
    for (uint8_t move : t.healthy_moves) {
      SCOPED_TRACE(t.name + ", frame " + std::to_string(move));
      const FrameRun run = follow(t.table, move);
      EXPECT_TRUE(run.commanded);
      EXPECT_FALSE(run.over);
      for (uint8_t sprite : run.sprites) EXPECT_LT(sprite, t.poses);
    }
  }
}

}  // namespace

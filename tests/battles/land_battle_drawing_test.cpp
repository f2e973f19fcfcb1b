// The land battle's drawing: animations, the sprite list and its order, the
// sets a sprite number falls into.
#include <gtest/gtest.h>

#include "battles/land_battle_drawing.h"
#include "engine/display.h"
#include "land_battle_fixture.h"

namespace {

using LandBattleDrawing = BattleFixture;

// Reads the demo image's sequence byte for an animation, kind and facing. There are four kinds per
// animation and four facings per kind, so anim 2, kind 1, facing 3 sits 39 bytes past
// kSequenceTable.
uint8_t table_sequence(int anim, int kind, int facing) {
  return ds_u8(static_cast<uint16_t>(kSequenceTable + (anim * 4 + kind) * 4 + facing));
}

TEST_F(LandBattleDrawing, TurnsShowTheOldFacingsEntryPlusOneTowardsFacings1And2) {
  struct Case {
    uint8_t from, to;
    int plus;
  };
  // Each case is old facing, new facing and the step added to the old facing's entry: one when the
  // unit turns to facing 1 or 2, none when it turns to 0 or 3.
  const Case cases[] = {{0, 1, 1}, {1, 0, 0}, {1, 2, 1}, {3, 0, 0}, {0, 3, 0}};
  for (const Case& c : cases) {
    int u = add_unit(kKindSecond, 0, 20, 30, c.to);
    // A turn carries the facing it starts from in the high nibble, so a turn from facing 3 is 48 +
    // kAnimTurn.
    unit(u).anim = static_cast<uint8_t>(c.from * 16 + kAnimTurn);
    choose_unit_animation(u);
    EXPECT_EQ(unit(u).sequence, table_sequence(kAnimTurn, kKindSecond, c.from) + c.plus) << int(c.from) << int(c.to);
    EXPECT_EQ(unit(u).previous_anim, c.from * 16 + kAnimTurn);
    EXPECT_EQ(unit(u).anim, ds_u8(static_cast<uint16_t>(kNextAnim + kAnimTurn)));
  }
}

TEST_F(LandBattleDrawing, SpritesAreDrawnBackToFront) {
  int far_right = add_unit(kKindSecond, 0, 30, 10, 3);
  int near = add_unit(kKindSecond, 0, 5, 30, 3);
  int left_same_row = add_unit(kKindSecond, 1, 10, 10, 1);
  for (int i : {far_right, near, left_same_row}) add_unit_sprite(i);
  compose_battle_frame();
  ASSERT_EQ(battle.sprite_count, 3);
  // Keys are row times 256 plus column, so the list ascends by row and then by column: (10,10),
  // then (30,10), then the unit at (5,30).
  EXPECT_EQ(battle.sprites[0].key, 10 * 256 + 10);
  EXPECT_EQ(battle.sprites[1].key, 10 * 256 + 30);
  EXPECT_EQ(battle.sprites[2].key, 30 * 256 + 5);
  // The left unit stands on side 1, so its sprite is its sequence's first sprite, two bytes per
  // sequence, moved by kFoeSpriteOffset.
  EXPECT_EQ(battle.sprites[0].sprite, ds_u16(static_cast<uint16_t>(kSequenceFirstSprite + 2 * unit(left_same_row).sequence)) + kFoeSpriteOffset);
}

TEST_F(LandBattleDrawing, NoMoreThan64SpritesAndTheRestStandStill) {
  int last = 0;
  for (int n = 0; n < 66; ++n) {
    // Forty units to a row: units 0 to 39 on row 2 and 40 to 65 on row 5.
    last = add_unit(kKindSecond, 0, n % 40, 2 + n / 40 * 3, 3);
    unit(last).sequence = static_cast<uint8_t>(table_sequence(kAnimWalk, kKindSecond, 3));
  }
  for (int i = 1; i < battle.unit_count; ++i) add_unit_sprite(i);
  EXPECT_EQ(battle.sprite_count, kMaxBattleSprites);
  // Only units that got one of the sprites advance their frame counter: the first one moved to 1,
  // the last one stayed at 0.
  EXPECT_EQ(unit(1).frame_counter, 1);
  EXPECT_EQ(unit(last).frame_counter, 0);
}

TEST_F(LandBattleDrawing, FramesOutsideTheirSetAreSkipped) {
  // Without any bank loaded nothing but the battlefield is drawn, whatever
  // the sprite numbers: below every set's first number falls into set 6.
  battle_background.fill(42);
  battle.sprite_count = 2;
  battle.sprites[0] = {static_cast<uint16_t>(10 * 256 + 10), 0, 0, 0};
  battle.sprites[1] = {static_cast<uint16_t>(12 * 256 + 10), 60000, 0, 0};
  compose_battle_frame();
  // Samples every 97th byte across the whole page.
  for (size_t i = 0; i < kPageSize; i += 97) ASSERT_EQ(vga_screen[i], 42);
}

}  // namespace

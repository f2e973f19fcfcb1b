// Whole naval battles on the demo world under scripted keys: the type menu, the
// intro, the duel, the summary and the bookkeeping of each way it can end.
#include <SDL.h>

#include "battles/naval_battle.h"
#include "battles/naval_fixture.h"
#include "engine/fonts.h"

namespace {

using testing_support::save_screen_png;

class NavalBattle : public NavalFixture {};

uint16_t ships(int f, int t) { return Fleet(f).ships(t); }

TEST_F(NavalBattle, BreakingOffAtOnceSendsBothFlagshipsHome) {
  const Bytes before_palette(&vga_palette[0][0], &vga_palette[0][0] + 768);
  events().key_at(2, 't');   // the trireme sails
  events().key_at(20, ' ');  // ends the intro
  events().at(40, [] { save_screen_png("naval_duel_start"); });
  events().key_at(60, 'r');
  events().key_at(90, SDLK_RETURN);  // the summary
  uint16_t fought = ds_u16(kNavalBattlesFought);

  uint32_t result = run_naval_battle(0, 3);

  EXPECT_FALSE(events().watchdog_fired());
  EXPECT_EQ(result, 4u);
  EXPECT_EQ(player_ship().type(), 1);
  EXPECT_EQ(computer_ship().type(), 1);
  EXPECT_EQ(ships(0, 0), 6);
  EXPECT_EQ(ships(0, 1), 2);
  EXPECT_EQ(ships(3, 1), 8);
  EXPECT_EQ(ds_u16(kNavalBattlesFought), fought + 1);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEndReasonTexts[0]);
  EXPECT_EQ(ds_u16(kSummaryList + 14), kBothRemainText);
  EXPECT_EQ(Bytes(&vga_palette[0][0], &vga_palette[0][0] + 768), before_palette);
  EXPECT_EQ(clip_bottom, 199);
  EXPECT_EQ(naval_effects.frame_count(), 0u);
  EXPECT_FALSE(hull_shapes.loaded);
  EXPECT_EQ(current_font().offset(), kCurrentFont);
}

}  // namespace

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

namespace {

TEST_F(NavalBattle, Explore) {
  events().key_at(2, 't');
  events().key_at(20, ' ');
  events().at(25, [this] { events().hold_key(SDL_SCANCODE_UP, true); });
  for (uint32_t t = 100; t < 3000; t += 100)
    events().at(t, [t] {
      printf("t=%u dist=%u p(%d,%d h%d hull%d crew%u lvl%d) c(%d,%d h%d hull%d crew%u lvl%d) ships %u/%u\n", t,
             ship_distance(), player_ship().x(), player_ship().y(), player_ship().heading(), player_ship().hull(),
             player_ship().crew(), player_ship().speed_level(), computer_ship().x(), computer_ship().y(),
             computer_ship().heading(), computer_ship().hull(), computer_ship().crew(), computer_ship().speed_level(),
             Fleet(0).total_ships(), Fleet(3).total_ships());
      save_screen_png("explore_" + std::to_string(t));
    });
  for (uint32_t t = 200; t < 5000; t += 50) events().key_at(t, SDLK_RETURN);
  uint32_t result = run_naval_battle(0, 3);
  printf("result %u at %u\n", result, current_tick());
}

}  // namespace

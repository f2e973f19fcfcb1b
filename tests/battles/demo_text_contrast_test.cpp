// Every letter the land battle and the naval battle draw on the demo reads
// against what is behind it: each glyph's ink against the most common other
// colour of its cell, read as it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "battles/land_battle.h"
#include "battles/land_battle_drawing.h"
#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "battles/naval_battle.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/random.h"
#include "naval_fixture.h"
#include "demo_battle_start.h"
#include "support/demo_world_fixture.h"
#include "support/glyph_contrast.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::GlyphContrastWatch;

void expect_all_read(const GlyphContrastWatch& watch) {
  EXPECT_GT(watch.glyphs(), 0u);
  for (const std::string& line : watch.faint_texts()) ADD_FAILURE() << line;
}

class DemoLandBattleTextContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    start_demo_battle_world("land_battle_text_contrast");
  }
  void TearDown() override {
    reset_land_battle_state();
    testing_support::release_demo_world();
  }
};

// The formation and advance menus, the field, a pause with its buttons and
// every order shown, and the report.
TEST_F(DemoLandBattleTextContrast, AWholeBattle) {
  testing_support::Harness harness(40000);
  GlyphContrastWatch watch;
  watch.screen("land battle");
  harness.events.key_at(2, SDLK_t);
  harness.events.key_at(30, SDLK_a);
  harness.events.key_at(200, SDLK_SPACE);
  harness.events.key_at(230, SDLK_s);
  harness.events.key_at(236, SDLK_x);
  harness.events.key_at(240, SDLK_m);
  harness.events.key_at(246, SDLK_x);
  for (uint32_t t = 4000; t < 39000; t += 300) harness.events.key_at(t, SDLK_x);
  run_land_battle(kGermania, kLegion, kProvinceTroopsFoe);
  EXPECT_FALSE(harness.events.watchdog_fired());
  expect_all_read(watch);
}

// The panel of every unit of both sides and of the commander, each over the
// field.
TEST_F(DemoLandBattleTextContrast, EveryUnitsPanelOverTheField) {
  draw_target = vga_screen;
  select_font(kDefaultFont);
  reset_land_battle_state();
  set_up_battle_grid();
  ASSERT_TRUE(load_battle_resources(kGermania));
  // Germania's own men, with a few elephants so that their panel is shown too.
  const Province germania(kGermania);
  battle.battle_foe_id = kGermania;
  battle.foe_troops_a = germania.troops_a();
  battle.foe_troops_b = germania.troops_b();
  battle.foe_kind1_men = 20;
  ASSERT_TRUE(build_battle_units(kLegion));
  deploy_side(0, 0, 1);
  deploy_side(3, 1, 0);
  battle.sprite_count = 0;
  for (int i = 1; i < battle.unit_count; ++i) add_unit_sprite(i, false);
  GlyphContrastWatch watch;
  for (int i = 1; i < battle.unit_count; ++i) {
    // Each state the panel words: holding at each rating, and routed.
    for (uint8_t morale : {0, 25, 50, 75, 100}) {
      BattleUnit& u = battle.units[static_cast<size_t>(i)];
      u.morale = morale;
      u.state = morale == 0 ? kStateRouted : kStateHolding;
      watch.screen("unit panel " + std::to_string(i) + ", morale " + std::to_string(morale));
      compose_battle_frame();
      draw_unit_info_panel(i);
    }
  }
  expect_all_read(watch);
  free_battle_resources();
}

class DemoNavalTextContrast : public NavalFixture {};

// The type menu, the intro, a duel under way with its status bar, both
// flagships sunk, the fleets' rounds and the summary.
TEST_F(DemoNavalTextContrast, ADuelToItsEnd) {
  GlyphContrastWatch watch;
  watch.screen("naval battle");
  events().key_at(2, 'm');
  events().key_at(20, ' ');
  events().at(25, [this] { events().hold_key(SDL_SCANCODE_UP, true); });
  events().at(200, [this] { events().key_at(201, ' '); });
  for (uint32_t t = 400; t < 2000; t += 10) events().key_at(t, SDLK_RETURN);
  run_naval_battle(0, 3);
  EXPECT_FALSE(events().watchdog_fired());
  expect_all_read(watch);
}

}  // namespace

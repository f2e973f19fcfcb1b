/*
 * Drives the province and Rome screens through the harness's timed key and mouse events on the
 * demo world, covering plunder, unrest relief, the race and gladiator games, and the screen's own
 * menu. Each action function waits for input, so its keys must be queued before it is called.
 * SetUp loads the demo world and panel banks, blanks the screen page and sets treasury 200 and
 * popularity 80. Table-driven tests call SetUp again at the start of each case so every case
 * starts from those values. The last test compares pixel columns of the status panel after inner
 * menus close against the same panel drawn fresh.
 */
#include "provinces/province_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"
#include "world/strategic_map.h"

namespace {

// Province index used as the province under test; index 0 is the Rome screen in the tests below.
constexpr int kBritannia = 1;

class ProvinceScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::install_demo_world("province_screen");
    testing_support::load_panel_banks();
    std::memset(vga_screen, 0, kPageSize);
    set_treasury(200);
    set_popularity(80);
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    testing_support::release_demo_world();
  }
  // Keys a few ticks apart from now on.
  void keys(std::initializer_list<SDL_Keycode> list) { harness.events.keys_from(current_tick() + 11, list, 6); }
  // Puts army slot 0, as type 0, in province p, so plunder finds a legion there.
  static void legion_in(int p) {
    Army(0).set_type(0);
    Army(0).set_position(static_cast<uint8_t>(p));
  }
  testing_support::Harness harness;
};

TEST_F(ProvinceScreen, PlunderTakesPopularityAndStirsUnrestWithOrWithoutTreasure) {
  struct Case {
    uint8_t status;
    int8_t unrest;
    uint8_t treasure;
    uint8_t popularity;
    int8_t unrest_after;
    uint16_t treasury_after;
  };
  // Traced from popularity 80 and treasury 200: status 1 drops popularity to 40 and doubles unrest
  // 30 to 60; status 2 drops it to 20 and raises unrest to 100; treasure 24 adds 24 to the
  // treasury and the plunder total and halves wealth 40 to 20.
  for (Case c : {Case{1, 30, 0, 40, 60, 200}, Case{2, 30, 0, 20, 100, 200}, Case{1, 10, 24, 40, 20, 224}}) {
    SetUp();
    legion_in(kBritannia);
    Province p(kBritannia);
    p.set_status(c.status);
    p.set_unrest(c.unrest);
    p.set_treasure(c.treasure);
    p.set_wealth(40);
    const uint32_t plundered = ds_u32(kPlunderTotal);
    // Y answers the plunder question and Space dismisses the message that follows.
    keys({SDLK_y, SDLK_SPACE});
    plunder_province(kBritannia);
    EXPECT_EQ(popularity(), c.popularity) << int(c.status);
    EXPECT_EQ(p.unrest(), c.unrest_after) << int(c.status);
    EXPECT_EQ(treasury(), c.treasury_after);
    EXPECT_EQ(ds_u32(kPlunderTotal), plundered + c.treasure);
    EXPECT_EQ(p.wealth(), c.treasure ? 20 : 40);
    EXPECT_EQ(p.treasure(), 0);
    EXPECT_EQ(MenuDescriptor(kProvinceMenu).frame_flag(0), 0xFF);
  }
}

TEST_F(ProvinceScreen, PlunderWithoutALegionChangesNothing) {
  // Empties every army slot, so no legion is found; Space only dismisses the refusal and
  // popularity stays 80.
  for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
  keys({SDLK_SPACE});
  plunder_province(kBritannia);
  EXPECT_EQ(popularity(), 80);
}

TEST_F(ProvinceScreen, ReliefLowersUnrestToAtLeastOneAndEndsOnlyItsOwnEvent) {
  struct Case {
    SDL_Keycode option;
    int8_t unrest, after;
    uint16_t cost;
    int target;
    bool event_ends;
  };
  // Option b costs 10 and lowers unrest 5 to 1; t costs 100 and leaves unrest 7 at 1; f costs 25
  // and takes 40 to 30. The unrest event ends only when its target is the relieved province, so
  // target 3 keeps it at -1.
  for (Case c : {Case{SDLK_b, 5, 1, 10, kBritannia, true}, Case{SDLK_t, 7, 1, 100, 3, false},
                 Case{SDLK_f, 40, 30, 25, kBritannia, true}}) {
    SetUp();
    Province(kBritannia).set_unrest(c.unrest);
    ds_set_i8(kProvinceUnrestChance, 40);
    ds_set_u8(kProvinceUnrestTarget, static_cast<uint8_t>(c.target));
    ds_set_i16(kProvinceUnrestActive, -1);
    const uint16_t held = ds_u16(kSpectaclesHeld);
    keys({c.option, SDLK_SPACE});
    relieve_unrest(kBritannia);
    EXPECT_EQ(Province(kBritannia).unrest(), c.after);
    EXPECT_EQ(treasury(), 200 - c.cost);
    EXPECT_EQ(ds_u16(kSpectaclesHeld), held + 1);
    EXPECT_EQ(ds_i8(kProvinceUnrestChance), 10);
    EXPECT_EQ(ds_i16(kProvinceUnrestActive), c.event_ends ? 0 : -1);
  }
}

// A treasury of 4 is refused, and so is 200 once the last race turn equals the current turn.
TEST_F(ProvinceScreen, TheRaceNeedsMoreThanFourAndOneATurn) {
  set_treasury(4);
  keys({SDLK_c, SDLK_SPACE});
  choose_games();
  EXPECT_EQ(treasury(), 4);
  SetUp();
  ds_set_u16(kLastRaceTurn, turn());
  keys({SDLK_c, SDLK_SPACE});
  choose_games();
  EXPECT_EQ(treasury(), 200);
}

// Three cases: 49 is refused, answering n declines and charges nothing, and games already arranged
// this turn charge nothing.
TEST_F(ProvinceScreen, TheGladiatorGamesAreArrangedOnceForFifty) {
  set_treasury(49);
  keys({SDLK_g, SDLK_SPACE});
  choose_games();
  EXPECT_EQ(ds_i16(kGamesArranged), 0);
  SetUp();
  keys({SDLK_g, SDLK_n});
  choose_games();
  EXPECT_EQ(ds_i16(kGamesArranged), 0);
  EXPECT_EQ(treasury(), 200);
  SetUp();
  ds_set_i16(kGamesArranged, -1);
  ds_set_u16(kLastGamesTurn, turn());
  keys({SDLK_g, SDLK_SPACE});
  choose_games();
  EXPECT_EQ(treasury(), 200);  // arranged once: never asked for money again
}

TEST_F(ProvinceScreen, TheScreenMarksItsFleetEntryAndLeavesThroughTheMap) {
  ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * kBritannia), 3);  // a province first
  keys({SDLK_b});
  run_province_screen(kBritannia);
  EXPECT_EQ(MenuDescriptor(kProvinceMenu).item(4).disabled(), 0xFF);
  EXPECT_EQ(map_loaded, 1);
}

TEST_F(ProvinceScreen, ScreensForAPersonToLookAt) {
  // Events at fixed ticks save pictures for a person to look at; nothing is asserted.
  harness.events.at(8, [] { testing_support::save_screen_png("province_screen_demo"); });
  keys({SDLK_b});
  run_province_screen(kBritannia);
  harness.events.at(120, [] { testing_support::save_screen_png("rome_screen_demo"); });
  harness.events.key_at(130, SDLK_b);
  run_province_screen(0);
}

// Every menu the screen opens in its menu's place leaves the status panel as
// it stood: once the screen's menu is back, the panel right of it reads as the
// panel drawn whole does, and the gap between them as it was composed.
TEST_F(ProvinceScreen, ItsInnerMenusLeaveTheStatusPanelWhole) {
  constexpr int kEtruria = 13;
  constexpr uint8_t kSea = 30;
  // Columns 155 to 163 are the gap; the status panel runs from 164 to the right edge.
  constexpr int kGapLeft = 155, kPanelLeft = 164;
  struct Case {
    const char* name;
    int province;
    std::vector<SDL_Keycode> keys;
    size_t shot_after;  // a picture of the screen after this many keys, when not 0
  };
  const SDL_Keycode more = '+';
  const Case cases[] = {
      {"province_after_taxes", kEtruria, {SDLK_t, SDLK_2}, 0},
      {"province_after_relief", kEtruria, {SDLK_u, SDLK_b, SDLK_SPACE}, 0},
      {"province_after_fleet", kEtruria, {SDLK_f, SDLK_b, more, SDLK_b, SDLK_d}, 3},
      {"rome_after_taxes", 0, {SDLK_t, SDLK_2}, 0},
      {"rome_after_games", 0, {SDLK_g, SDLK_ESCAPE}, 0},
      {"rome_after_fleet", 0, {SDLK_f, SDLK_b, more, SDLK_b, SDLK_d}, 0},
      {"rome_after_empire_tax", 0, {SDLK_e, SDLK_3}, 0},
  };
  // Copies columns left to right inclusive of every row from 65 down.
  auto columns = [](int left, int right) {
    std::vector<uint8_t> area;
    for (int y = 65; y < kScreenHeight; ++y)
      area.insert(area.end(), vga_screen + y * kScreenWidth + left, vga_screen + y * kScreenWidth + right + 1);
    return area;
  };
  for (const Case& c : cases) {
    SetUp();
    // The first neighbour slot holds kSea, unlike the province set in the test above.
    ds_set_u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * c.province), kSea);
    std::vector<uint8_t> gap_composed, gap_after, panel_after, panel_whole;
    const uint32_t start = current_tick();
    harness.events.mouse_move_at(start + 1, 4, 4);  // the cursor kept in the scene
    // The gap is captured at start+8, before the first key at start+12, as the screen composed it.
    harness.events.at(start + 8, [&] { gap_composed = columns(kGapLeft, kPanelLeft - 1); });
    constexpr uint32_t kGap = 8;
    uint32_t t = start + 12;
    // Keys go 8 ticks apart; with shot_after 3 the picture is taken 4 ticks after the third key,
    // while its box is open.
    for (size_t k = 0; k < c.keys.size(); ++k, t += kGap) {
      harness.events.key_at(t, c.keys[k]);
      if (k + 1 == c.shot_after)
        harness.events.at(t + kGap / 2, [] { testing_support::save_screen_png("ship_purchase_box"); });
    }
    // Twenty ticks after the last key slot, the shown page is saved, both panels are redrawn over
    // it for the whole panel, and the page is copied back so the screen runs on unchanged.
    harness.events.at(t + 20, [&] {
      testing_support::save_screen_png(c.name);
      gap_after = columns(kGapLeft, kPanelLeft - 1);
      panel_after = columns(kPanelLeft, kScreenWidth - 1);
      const std::vector<uint8_t> shown(vga_screen, vga_screen + kPageSize);
      draw_rank_and_treasury();
      draw_province_panel(c.province);
      panel_whole = columns(kPanelLeft, kScreenWidth - 1);
      std::memcpy(vga_screen, shown.data(), kPageSize);
    });
    // B leaves the screen so the call below returns.
    harness.events.key_at(t + 30, SDLK_b);
    run_province_screen(c.province);
    // An empty capture means the event never ran, so the comparisons would mean nothing.
    ASSERT_FALSE(panel_whole.empty()) << c.name;
    EXPECT_TRUE(panel_after == panel_whole) << c.name;
    EXPECT_TRUE(gap_after == gap_composed) << c.name;
  }
}

}  // namespace

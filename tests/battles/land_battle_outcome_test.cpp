// The end of a land battle: the winner, the write-back into the army, the
// horde and the province, the report and the counters.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "battles/land_battle_outcome.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "gamedata/palette.h"
#include "land_battle_fixture.h"
#include "support/harness.h"

namespace {

constexpr int kProvince = 5;
constexpr int kArmy = 0;

class LandBattleOutcome : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    select_font(kDefaultFont);
    const Bytes palette = gamedata::demo_palette();
    set_palette_from_cmap(palette.data(), palette.size());
    draw_target = vga_screen;
    for (uint32_t t = 1; t < 400; t += 20) harness.events.key_at(t, SDLK_x);
    Army a(kArmy);
    a.set_type(0);
    a.set_troops_a(1000);
    a.set_troops_b(300);
    a.set_training(92);
    a.set_general(4);
    a.set_fleet(kNone);
    General(4).set_status(kGeneralCommanding);
    battle.army_slot = kArmy;
    battle.province = kProvince;
    battle.battle_general = 4;
  }
  // The foe as set-up read it.
  void natives(int16_t b, int16_t a, uint8_t kind1) {
    battle.horde_slot = kNone;
    battle.battle_foe_id = kProvince;
    battle.foe_alive = -1;
    set_foe(b, a, kind1);
  }
  void horde(int slot, int home, int16_t b, int16_t a) {
    battle.horde_slot = slot;
    battle.battle_foe_id = static_cast<int16_t>(home);
    battle.foe_alive = -1;
    Horde(slot).set_home(static_cast<uint16_t>(home));
    Horde(slot).set_alive(-1);
    set_foe(b, a, 0);
  }
  void set_foe(int16_t b, int16_t a, uint8_t kind1) {
    battle.foe_troops_b = b;
    battle.foe_troops_a = a;
    battle.foe_kind1_men = kind1;
  }
  // Survivors: the player's kind-0 and kind-2 men, the foe's, each as one
  // unit; a side whose unit is routed has no fighting unit.
  void survivors(int16_t player_b, int16_t player_a, bool player_fights, int16_t foe_b, int16_t foe_a) {
    int u = add_unit(kKindSecond, 0, 20, 30, 3, player_b);
    if (!player_fights) unit(u).state = kStateRouted;
    add_unit(kKindFirst, 0, 24, 30, 3, player_a);
    if (!player_fights) unit(battle.unit_count - 1).state = kStateRouted;
    battle.player_general_unit = add_unit(kKindCommander, 0, 22, 40, 3, 5);
    int f = add_unit(kKindSecond, 1, 20, 10, 1, foe_b);
    unit(f).state = kStateRouted;
    int g = add_unit(kKindFirst, 1, 24, 10, 1, foe_a);
    unit(g).state = kStateOut;  // departed units still count with their men
  }
  testing_support::Harness harness{2000};
};

TEST_F(LandBattleOutcome, AWinOverNativesSetsPopulationAndCalmsTheNeighbours) {
  Province p(kProvince);
  p.set_population_max(900);
  p.set_troops_a(1500);
  p.set_troops_b(400);
  int n0 = neighbour(kProvince, 0), n1 = neighbour(kProvince, 1);
  ASSERT_TRUE(is_province(n0) && is_province(n1));
  Province(n0).set_revolt_margin(90);
  Province(n1).set_revolt_margin(10);
  natives(400, 1500, 10);
  survivors(200, 700, true, 300, 800);
  uint16_t won_before = ds_u16(kLandBattlesWon);
  uint32_t lost_before = ds_u32(kMenLost), killed_before = ds_u32(kEnemyMenKilled);

  EXPECT_TRUE(finish_land_battle());
  testing_support::save_screen_png("land_battle_report_win");
  Army a(kArmy);
  EXPECT_EQ(a.troops_b(), 200);
  EXPECT_EQ(a.troops_a(), 700);
  EXPECT_EQ(a.training(), 97);
  EXPECT_EQ(p.population(), 900);  // 1100 survivors, capped
  EXPECT_EQ(p.troops_a(), 1500);   // a win leaves the troops
  EXPECT_EQ(p.troops_b(), 400);
  EXPECT_EQ(Province(n0).revolt_margin(), 100);
  EXPECT_EQ(Province(n1).revolt_margin(), 35);
  EXPECT_EQ(ds_u16(kLandBattlesWon), won_before + 1);
  EXPECT_EQ(ds_u32(kMenLost), lost_before + 400);
  EXPECT_EQ(ds_u32(kEnemyMenKilled), killed_before + (1910 - 1100));
  EXPECT_TRUE(battle_sprite_banks[0].frames.empty());
}

TEST_F(LandBattleOutcome, ALossToNativesLeavesThemTheirSurvivors) {
  Province p(kProvince);
  natives(400, 1500, 10);
  survivors(50, 100, false, 300, 800);
  EXPECT_FALSE(finish_land_battle());
  testing_support::save_screen_png("land_battle_report_loss");
  EXPECT_EQ(Army(kArmy).training(), 87);
  EXPECT_EQ(p.troops_b(), 300);
  EXPECT_EQ(p.troops_a(), 800);
  EXPECT_EQ(p.kind1_troops(), 0);
  EXPECT_FALSE(Army(kArmy).is_free());
}

TEST_F(LandBattleOutcome, HordesAreWrittenBackAlsoInTheirHomeProvince) {
  struct Case {
    int home;
    bool player_fights;
    int16_t foe_b;
  };
  // A horde met away from home, won and lost; and one met in its own home
  // province, whose troops and population stay the province's.
  const Case cases[] = {{9, true, 100}, {9, false, 100}, {kProvince, true, 100}, {kProvince, false, 500}};
  for (const Case& c : cases) {
    SetUp();
    Province p(kProvince);
    p.set_troops_b(77);
    p.set_troops_a(88);
    p.set_population(999);
    horde(3, c.home, 500, 1000);
    survivors(100, 100, c.player_fights, c.foe_b, 600);
    finish_land_battle();
    Horde h(3);
    EXPECT_EQ(h.home(), c.home);
    EXPECT_EQ(h.troops_b(), c.foe_b);
    EXPECT_EQ(h.troops_a(), 600);
    EXPECT_EQ(h.alive(), c.player_fights ? 0 : -1) << c.home;
    EXPECT_EQ(p.troops_b(), 77) << c.home;
    EXPECT_EQ(p.troops_a(), 88);
    EXPECT_EQ(p.population(), 999);
  }
}

TEST_F(LandBattleOutcome, ADestroyedArmyFreesItsFleetAndGeneral) {
  struct Case {
    uint8_t fleet;
    uint8_t general_status;
  };
  const Case cases[] = {{1, kGeneralCommanding}, {kNone, kGeneralKilled}, {200, kGeneralCommanding}};
  for (const Case& c : cases) {
    SetUp();
    Army a(kArmy);
    a.set_fleet(c.fleet);
    Fleet(1).set_cargo(kArmy);
    General(4).set_status(c.general_status);
    natives(400, 1500, 0);
    survivors(0, 0, false, 300, 800);
    EXPECT_FALSE(finish_land_battle());
    EXPECT_TRUE(a.is_free());
    EXPECT_EQ(a.position(), kNone);
    EXPECT_EQ(a.fleet(), kNone);
    EXPECT_EQ(Fleet(1).cargo(), c.fleet == 1 ? kNone : kArmy);
    EXPECT_EQ(General(4).status(), c.general_status == kGeneralKilled ? kGeneralKilled : kGeneralFree);
    EXPECT_EQ(a.general(), 4);  // no new general for a destroyed army
  }
}

TEST_F(LandBattleOutcome, AKilledGeneralIsReplacedAfterTheReport) {
  natives(400, 1500, 0);
  survivors(100, 100, true, 0, 0);
  General(4).set_status(kGeneralKilled);
  EXPECT_TRUE(finish_land_battle());
  EXPECT_NE(Army(kArmy).general(), 4);
  EXPECT_EQ(General(Army(kArmy).general()).status(), kGeneralCommanding);
  EXPECT_EQ(General(4).status(), kGeneralKilled);
}

TEST_F(LandBattleOutcome, NobodyFightingIsALoss) {
  natives(400, 1500, 0);
  survivors(100, 100, false, 0, 0);
  EXPECT_FALSE(count_survivors().player_won);
  BattleSurvivors s = count_survivors();
  EXPECT_EQ(s.player_b + s.player_a, 200);
}

// The report's figures stand on rows 138 (losses) and 149 (survivors), the
// player's ending at column 120 and the foe's from column 196; its words
// "lost" and "left" are the text's last two lines. The demo's font sets a
// line's digits and tall letters on the seven rows under its pen, so figures
// and words alike fill rows 139..145 and 150..156, after a win and after a
// loss.
TEST_F(LandBattleOutcome, TheLabelsStandOnTheRowsOfTheirFigures) {
  const std::pair<int, int> rows[2] = {{139, 145}, {150, 156}};
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    std::memset(vga_screen, 0, kPageSize);
    battle.unit_count = 1;
    natives(400, 1500, 10);
    survivors(200, 700, win, 300, 800);
    finish_land_battle();
    testing_support::save_screen_png(win ? "land_battle_report_labels_win" : "land_battle_report_labels_loss");
    // The text down to the inner frame; the words and the figures are its
    // last two lines.
    int bottom = kReportMiddleRow;
    while (bottom < kScreenHeight && vga_screen[bottom * kScreenWidth + 159] != kGreyLine) ++bottom;
    // The last two runs of rows with ink (text colour 0) between two columns: {first, last} each.
    auto last_lines = [bottom](int x0, int x1) {
      std::vector<std::pair<int, int>> runs;
      for (int y = 0; y < bottom; ++y) {
        bool any = false;
        for (int x = x0; x <= x1; ++x) any |= vga_screen[y * kScreenWidth + x] == 0;
        if (!any) continue;
        if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
        else runs.emplace_back(y, y);
      }
      if (runs.size() > 2) runs.erase(runs.begin(), runs.end() - 2);
      return runs;
    };
    const auto words = last_lines(125, 190), player = last_lines(72, 120), foe = last_lines(196, 240);
    ASSERT_EQ(words.size(), 2u);
    ASSERT_EQ(player.size(), 2u);
    ASSERT_EQ(foe.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k == 0 ? "lost" : "left");
      EXPECT_EQ(player[k], rows[k]) << "the player's figure";
      EXPECT_EQ(foe[k], rows[k]) << "the foe's figure";
      EXPECT_EQ(words[k], rows[k]) << "the word";
    }
  }
}

}  // namespace

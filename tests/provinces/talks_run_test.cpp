// Whole talks under the harness on the demo world: to an alliance, to war,
// and province 2's scenes; with pictures of the talks screen.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/input.h"
#include "engine/random.h"
#include "gamedata/demo/talks.h"
#include "move_fixture.h"
#include "provinces/talks_scene.h"
#include "provinces/talks_tables.h"
#include "world/status_panels.h"

namespace {

using move_testing::MoveFixture;

constexpr int kGallia = 4;  // offers of kind 14 accepted (limit 1)

class TalksRun : public MoveFixture {
 protected:
  // One key every 20 ticks from tick 10 on.
  void keys(std::initializer_list<SDL_Keycode> sequence) {
    uint32_t t = 10;
    for (SDL_Keycode k : sequence) {
      key_at(t, k);
      t += 20;
    }
  }
  void png_at(uint32_t tick, const std::string& name) {
    harness->events.at(tick, [name] { testing_support::save_screen_png(name); });
  }
  // The status on the province's status panel, up to the income beside it.
  static std::string status_line(int p) {
    const std::string block = province_block(p);
    return block.substr(0, block.find(ds_text(kTaxLineText)));
  }
};

TEST_F(TalksRun, GalliaIsWonByGifts) {
  legion(0, 12, 3000, 400);
  set_popularity(0);
  set_rank(0);
  Province gallia(kGallia);
  const int16_t people = gallia.population();
  const uint16_t alliances = ds_u16(kAlliancesMade);
  // Continue after the scout report; Peace; (pause); Gifts; (pause); continue.
  keys({SDLK_SPACE, 'p', SDLK_SPACE, 'g', SDLK_SPACE, SDLK_SPACE});
  png_at(9, "talks_scout_report");
  // The draws of chance: the strip's sky (no sky here), then one for each of
  // the leader's three phrases.
  ds_set_u8(kSkyChance + kGallia, 100);
  seed_random(0x12345678);
  const uint16_t a = rng_state_a, b = rng_state_b;
  for (int n = 0; n < 4; ++n) random_raw();
  const uint16_t after_a = rng_state_a, after_b = rng_state_b;
  rng_state_a = a;
  rng_state_b = b;
  png_at(69, "talks_second_menu");
  EXPECT_TRUE(negotiate_with_province(0, kGallia));
  EXPECT_EQ(rng_state_a, after_a);
  EXPECT_EQ(rng_state_b, after_b);
  testing_support::save_screen_png("talks_alliance");
  EXPECT_EQ(gallia.status(), 2);
  EXPECT_EQ(status_line(kGallia), "Status: Allied");
  EXPECT_EQ(gallia.tax_rate(), 2);  // the second of the three replies
  EXPECT_EQ(gallia.tax_tolerance(), 2);
  EXPECT_EQ(gallia.population(),
            std::min<int>(people + gallia.troops_a() + gallia.troops_b(), gallia.population_max()));
  EXPECT_EQ(ds_u16(kAlliancesMade), alliances + 1);
  EXPECT_TRUE(battles.empty());
  EXPECT_FALSE(harness->events.watchdog_fired());
}

TEST_F(TalksRun, GalliaIsWonByWar) {
  legion(0, 12, 3000, 400);
  set_popularity(0);
  set_rank(0);
  Fleet(3).set_home(kGallia);
  Fleet(3).set_status(0);
  outcomes = {true};
  // Continue; Threaten; (pause); War.
  keys({SDLK_SPACE, 't', SDLK_SPACE, 'w'});
  png_at(69, "talks_angry");
  EXPECT_TRUE(negotiate_with_province(0, kGallia));
  EXPECT_EQ(battles, (std::vector<Battle>{{kGallia, 0, 255}}));
  EXPECT_EQ(Province(kGallia).status(), 1);
  EXPECT_EQ(status_line(kGallia), "Status: Subdued");
  EXPECT_EQ(Province(kGallia).tax_rate(), ds_u8(kEmpireTaxRate));
  EXPECT_EQ(Fleet(3).status(), kNone);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

}  // namespace

// Every letter the race and the gladiator games draw on the demo reads
// against what is behind it: each glyph's ink against the most common other
// colour of its cell, read as it is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "arena/chariot_race.h"
#include "arena/chariot_race_state.h"
#include "arena/gladiator_games.h"
#include "engine/display.h"
#include "engine/random.h"
#include "games_fixture.h"
#include "support/demo_world_fixture.h"
#include "support/glyph_contrast.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::GlyphContrastWatch;

// The suites after these draw on a clear screen.
void clear_pages() {
  std::memset(vga_screen, 0, kPageSize);
  std::memset(back_buffer, 0, kPageSize);
}

void expect_all_read(const GlyphContrastWatch& watch) {
  EXPECT_GT(watch.glyphs(), 0u);
  for (const std::string& line : watch.faint_texts()) ADD_FAILURE() << line;
}

// The cards, the horse market and its notice, a bribe, the betting, the race
// with its status labels, the result boxes and the parade.
TEST(DemoTextContrast, TheChariotRace) {
  testing_support::install_demo_world("race_text_contrast");
  seed_random(0xC0FFEE);
  ds_set_u16(kTurn, 9);
  ds_set_u16(kTreasury, 500);
  {
    testing_support::Harness harness(200000);
    auto& ev = harness.events;
    GlyphContrastWatch watch;
    watch.screen("race");
    uint32_t t = 0;
    for (SDL_Keycode k : {SDLK_o, SDLK_RETURN, SDLK_p, SDLK_b, SDLK_RETURN, SDLK_d, SDLK_b, SDLK_r, SDLK_d,
                          SDLK_s, SDLK_SPACE, SDLK_SPACE})
      ev.key_at(t += 40, k);
    ev.at(t + 20, [&ev] { ev.hold_key(SDL_SCANCODE_DOWN, true); });
    for (t = 2000; t < 190000; t += 500) ev.key_at(t, SDLK_RETURN);
    run_chariot_race();
    EXPECT_FALSE(ev.watchdog_fired());
    expect_all_read(watch);
  }
  reset_chariot_race_state();
  reset_display_state();
  clear_pages();
  testing_support::release_demo_world();
}

class DemoGamesTextContrast : public testing_support::GamesFixture {
 protected:
  void TearDown() override {
    GamesFixture::TearDown();
    clear_pages();
  }
};

// The offers, the grade menus, the pairing, a fight to its verdict and the
// settlement.
TEST_F(DemoGamesTextContrast, TheGladiatorGames) {
  GlyphContrastWatch watch;
  watch.screen("gladiator games");
  hire(0, '2');
  hire(2, '1');
  player.key(SDLK_SPACE);
  player.key(SDLK_SPACE);
  player.key(SDLK_SPACE);
  fight_until_verdict(SDL_SCANCODE_DOWN);
  run_gladiator_games();
  EXPECT_FALSE(player.watchdog_fired());
  expect_all_read(watch);
}

}  // namespace

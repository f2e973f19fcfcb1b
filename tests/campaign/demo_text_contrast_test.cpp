// Every letter the map and its menus and reports, the intro and the ending
// draw on the demo reads against what is behind it: each glyph's ink against
// the most common other colour of its cell, read as it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "campaign/campaign_loop.h"
#include "campaign/ending.h"
#include "campaign/intro.h"
#include "engine/display.h"
#include "gamedata/archive_writer.h"
#include "gamedata/demo/chariot_race.h"
#include "story_fixture.h"
#include "support/glyph_contrast.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

using testing_support::GlyphContrastWatch;
using testing_support::Harness;
using DemoTextContrast = StoryFixture;

void expect_all_read(const GlyphContrastWatch& watch, const Harness& h) {
  EXPECT_GT(watch.glyphs(), 0u);
  for (const std::string& line : watch.faint_texts()) ADD_FAILURE() << line;
  EXPECT_FALSE(h.events.watchdog_fired());
}

// The intro without keys: the founder's lines, the title, every caption and
// the closing text.
TEST_F(DemoTextContrast, TheIntro) {
  Harness h(40000);
  GlyphContrastWatch watch;
  watch.screen("intro");
  run_intro();
  expect_all_read(watch, h);
}

// The career summary, the ending's text, the parade and every caption.
TEST_F(DemoTextContrast, TheEnding) {
  gamedata::ArchiveBuilder race;
  gamedata::add_mrace_members(race);
  race.write(dir, "MRACE");
  Harness h(40000);
  h.events.key_at(5, SDLK_SPACE);
  h.events.key_at(10, SDLK_SPACE);
  GlyphContrastWatch watch;
  watch.screen("ending");
  run_ending_sequence();
  expect_all_read(watch, h);
}

// The map with its buttons and labels, the game menu and its About box, the
// fleets list and the reports of the legions and the provinces.
TEST_F(DemoTextContrast, TheMapItsMenuAndItsReports) {
  Harness h;
  GlyphContrastWatch watch;
  watch.screen("map, game menu, reports");
  uint32_t t = 5;
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_a, SDLK_SPACE, SDLK_f, SDLK_SPACE, SDLK_l, SDLK_SPACE, SDLK_p,
                        SDLK_SPACE, SDLK_SPACE, SDLK_m})
    h.events.key_at(t += 10, k);
  h.events.close_at(t + 20);
  CampaignCallouts none;
  none.end_of_turn = [] {};
  none.province_screen = [](int) {};
  none.fleet_orders = [](int) {};
  none.move_order = [](int) {};
  none.ending = [] {};
  run_campaign(none);
  expect_all_read(watch, h);
}

}  // namespace

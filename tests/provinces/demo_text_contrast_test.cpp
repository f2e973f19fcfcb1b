// Every letter the province and Rome screens, their menus and boxes, and the
// talks draw on the demo reads against what is behind it: each glyph's ink
// against the most common other colour of its cell, read as it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "move_fixture.h"
#include "provinces/province_screen.h"
#include "provinces/talks_scene.h"
#include "support/demo_world_fixture.h"
#include "support/glyph_contrast.h"
#include "world/campaign_state.h"

namespace {

using move_testing::MoveFixture;

constexpr int kGallia = 4, kBelgica = 2, kEtruria = 13;

class DemoTextContrast : public MoveFixture {
 protected:
  void SetUp() override {
    MoveFixture::SetUp();
    testing_support::load_panel_banks();
    set_treasury(2000);
    set_popularity(80);
  }
  void TearDown() override {
    testing_support::release_panel_banks();
    MoveFixture::TearDown();
    aspect_correct = aspect_before_;  // the suites after this one click in window coordinates
  }
  // Keys `gap` ticks apart from `from` on; returns the tick after the last.
  uint32_t keys(const std::vector<SDL_Keycode>& list, uint32_t from, uint32_t gap = 20) {
    for (SDL_Keycode k : list) key_at(from += gap, k);
    return from;
  }
  void expect_all_read(const testing_support::GlyphContrastWatch& watch) {
    EXPECT_GT(watch.glyphs(), 0u);
    for (const std::string& line : watch.faint_texts()) ADD_FAILURE() << line;
    EXPECT_FALSE(harness->events.watchdog_fired());
  }
  const uint8_t aspect_before_ = aspect_correct;
};

// The two screens with every item that opens a menu or a box over them.
TEST_F(DemoTextContrast, TheProvinceAndRomeScreensWithTheirMenusAndBoxes) {
  const SDL_Keycode more = '+';
  struct Case {
    const char* name;
    int province;
    std::vector<SDL_Keycode> keys;
  };
  const Case cases[] = {
      {"province: taxes", kEtruria, {SDLK_t, SDLK_2}},
      {"province: relief", kEtruria, {SDLK_u, SDLK_b, SDLK_SPACE}},
      {"province: fleet", kEtruria, {SDLK_f, SDLK_b, more, SDLK_b, SDLK_d}},
      {"province: legions", kEtruria, {SDLK_l, SDLK_ESCAPE, SDLK_ESCAPE}},
      {"province: plunder", kEtruria, {SDLK_p, SDLK_y, SDLK_SPACE}},
      {"Rome: taxes", 0, {SDLK_t, SDLK_2}},
      {"Rome: games", 0, {SDLK_g, SDLK_ESCAPE}},
      {"Rome: fleet", 0, {SDLK_f, SDLK_b, more, SDLK_b, SDLK_d}},
      {"Rome: empire tax", 0, {SDLK_e, SDLK_3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    testing_support::GlyphContrastWatch watch;
    watch.screen(c.name);
    legion(0, c.province, 3000, 400);
    const uint32_t last = keys(c.keys, current_tick() + 4, 10);
    harness->events.key_at(last + 30, SDLK_b);
    run_province_screen(c.province);
    expect_all_read(watch);
    TearDown();
  }
}

// A talk won by gifts from the scout's report on, and the romance's ending
// with its pictures and prompt (its steps see no input, then two keys end it).
TEST_F(DemoTextContrast, TheTalks) {
  struct Case {
    const char* name;
    int province;
    std::vector<SDL_Keycode> keys;
    std::vector<uint32_t> late_keys;
  };
  const Case cases[] = {
      {"talks: gifts", kGallia, {SDLK_SPACE, 'p', SDLK_SPACE, 'g', SDLK_SPACE, SDLK_SPACE}, {}},
      {"talks: romance", kBelgica, {SDLK_SPACE, 'p', ' ', 'g', ' ', ' ', ' ', 's', ' ', 'e', ' '}, {1000, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    testing_support::GlyphContrastWatch watch;
    watch.screen(c.name);
    legion(0, 12, 3000, 400);
    set_popularity(0);
    set_rank(0);
    keys(c.keys, 0);
    for (uint32_t t : c.late_keys) key_at(t, SDLK_SPACE);
    negotiate_with_province(0, c.province);
    expect_all_read(watch);
    TearDown();
  }
}

}  // namespace

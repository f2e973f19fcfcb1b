// The dialogue's tables and ends: where a talk starts, each reply kind, the
// alliance's writes, province 2's scenes and endings, the revolt and the
// missing archive.
#include "provinces/talks_dialogue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/clock.h"
#include "engine/colour_remap.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/boxes.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "gamedata/demo/talks.h"
#include "gamedata/phrase_builder.h"
#include "move_fixture.h"
#include "music/music.h"
#include "provinces/talks_scene.h"
#include "provinces/talks_tables.h"

namespace {

using move_testing::MoveFixture;
using namespace gamedata;

constexpr int kBelgica = 2;  // province 2: its own scenes
constexpr int kGallia = 4;   // offers of kind 14 accepted
constexpr int kNoricum = 6;  // no offer accepted

class Dialogue : public MoveFixture {
 protected:
  void SetUp() override {
    MoveFixture::SetUp();
    legion(0, 12, 3000, 400);
    set_popularity(0);
    set_rank(0);
  }
  // Keys every 20 ticks from `from` on.
  void keys(std::initializer_list<SDL_Keycode> sequence, uint32_t from = 10) {
    for (SDL_Keycode k : sequence) {
      key_at(from, k);
      from += 20;
    }
  }
  // The romance's pictures loaded, and the keys that lead province 2's talk
  // to the embrace.
  void start_romance_ending() {
    Archive mnego;
    ASSERT_TRUE(open_archive(mnego, "MNEGO"));
    load_sprite_bank(talks_resources.love1, mnego, "love1");
    load_sprite_bank(talks_resources.love2, mnego, "love2");
    close_archive(mnego);
    keys({'p', ' ', 'g', ' ', ' ', ' ', 's', ' ', 'e', ' '}, 30);
  }
  bool talk(int p) {
    talks_resources.phrases = phrase_table(demo_phrases(p));
    return run_talks_dialogue(0, p);
  }
  // The options of a state of province p, patched.
  static void set_options(int p, uint32_t state, std::array<uint8_t, 3> codes) {
    const uint16_t at = static_cast<uint16_t>(ds_u16(static_cast<uint16_t>(kOptionsTable + 2 * p)) + 3 * state);
    for (int k = 0; k < 3; ++k) ds_set_u8(static_cast<uint16_t>(at + k), codes[static_cast<size_t>(k)]);
  }
};

TEST_F(Dialogue, WhereATalkStarts) {
  struct Case {
    const char* what;
    int16_t army_a, army_b;
    uint8_t pop;
    int8_t unrest;
    uint8_t rank;
    int mood;
    bool weak;
    uint8_t state;
  } cases[] = {
      {"equal strength counts as strong", 1600, 250, 33, 0, 0, 0, false, kPlainOpening},
      {"one man fewer reads the second half", 1600, 249, 33, 0, 0, 0, true, kPlainOpening},
      {"34 in unrest 80: mood 0", 3000, 400, 34, 80, 0, 0, false, kPlainOpening},
      {"68 with unrest 50: mood 2", 3000, 400, 68, 50, 0, 2, false, kPlainOpening},
      {"33 in unrest: no cut below 34", 3000, 400, 33, 90, 0, 0, false, kPlainOpening},
      {"rank and popularity at their needs: friendly", 3000, 400, 50, 0, 2, 1, false, kFriendlyOpening},
      {"rank one short: plain", 3000, 400, 50, 0, 1, 1, false, kPlainOpening},
  };
  Province gallia(kGallia);
  gallia.set_troops_a(1600);
  gallia.set_troops_b(250);
  ds_set_u8(kTalkRankNeeded + kGallia, 2);
  ds_set_u8(kTalkPopularityNeeded + kGallia, 50);
  constexpr uint8_t r = 4;  // the demo's rows: peace, praise, threaten, friendship
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    legion(0, 12, c.army_a, c.army_b);
    set_popularity(c.pop);
    gallia.set_unrest(c.unrest);
    set_rank(c.rank);
    const DialogueStart d = dialogue_start(0, kGallia);
    EXPECT_EQ(d.mood, c.mood);
    EXPECT_EQ(d.bias, c.weak ? r : 0);
    EXPECT_EQ(d.row, static_cast<uint16_t>(ds_u16(kTransitionTable + 2 * kGallia) + 2 * r * c.mood));
    EXPECT_EQ(d.state, c.state);
  }
}

// Province 2's rows add the columns of its own replies.
TEST_F(Dialogue, TheDemoWritesEachProvincesRowWidth) {
  for (int p = 0; p < kProvinceCount; ++p) EXPECT_EQ(ds_u8(static_cast<uint16_t>(kRowWidth + p)), p == kBelgica ? 8 : 4) << p;
}

TEST_F(Dialogue, TheReplyMenuIsWrittenForEachState) {
  write_reply_menu({kDemoPeace, kDemoThreaten, kDemoLeave});
  EXPECT_EQ(ds_u8(kReplyMenuItemCount), 3);
  EXPECT_EQ(MenuItem(kReplyMenuItems).label_text(), "Peace");
  EXPECT_EQ(MenuItem(kReplyMenuItems + kMenuItemSize).hotkey(), 'T');
  EXPECT_EQ(MenuItem(kReplyMenuItems + 2 * kMenuItemSize).label_text(), "Leave");
  // Code 61 anywhere leaves two items, those of the first two codes.
  write_reply_menu({kNoThirdReply, kDemoWar, kDemoLeave});
  EXPECT_EQ(ds_u8(kReplyMenuItemCount), 2);
  EXPECT_EQ(MenuItem(kReplyMenuItems + kMenuItemSize).label_text(), "War");
}

// Each end of a talk with a province other than 2.
TEST_F(Dialogue, EndsOfATalk) {
  struct Case {
    const char* what;
    int province;
    std::vector<SDL_Keycode> keys;
    std::deque<bool> battles;
    bool result;
    uint8_t status;
    uint8_t tax_rate;  // 0: unchanged
  } cases[] = {
      {"leave", kGallia, {'l'}, {}, false, 0, 0},
      {"Escape asks again, then leave", kGallia, {SDLK_ESCAPE, SDLK_ESCAPE, 'l'}, {}, false, 0, 0},
      {"threaten, then war won", kGallia, {'t', ' ', 'w'}, {true}, true, 1, 0},
      {"war lost", kGallia, {'t', ' ', 'w'}, {false}, false, 0, 0},
      {"gifts accepted on the second item", kGallia, {'p', ' ', 'g', ' ', ' '}, {}, true, 2, 2},
      {"gifts refused (limit 0), then leave", kNoricum, {'p', ' ', 'g', ' ', 'l'}, {}, false, 0, 0},
      {"praise, then treaty refused: state 3 offers war", kNoricum, {'p', ' ', 'r', ' ', 'y', ' ', 'w'}, {true},
       true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    outcomes = c.battles;
    const uint8_t tax = Province(c.province).tax_rate();
    uint32_t t = 10;
    for (SDL_Keycode k : c.keys) key_at(t += 20, k);
    EXPECT_EQ(talk(c.province), c.result);
    EXPECT_EQ(battles.size(), c.battles.size());
    EXPECT_EQ(Province(c.province).status(), c.status);
    EXPECT_EQ(Province(c.province).tax_rate(), c.tax_rate ? c.tax_rate : c.status == 1 ? ds_u8(kEmpireTaxRate) : tax);
    EXPECT_FALSE(harness->events.watchdog_fired());
    TearDown();
  }
}

TEST_F(Dialogue, AClosedWindowEndsTheTalkWithFalse) {
  harness->events.close_at(20);
  EXPECT_FALSE(talk(kGallia));
  EXPECT_EQ(Province(kGallia).status(), 0);
  EXPECT_LT(current_tick(), 100u);
}

TEST_F(Dialogue, AnAllianceJoinsTheTroopsToThePeopleUpToTheMaximum) {
  Province p(kGallia);
  struct Case {
    int16_t population, population_max, troops_a, troops_b, after;
  } cases[] = {
      {1000, 1100, 20000, 20000, 1100},    // the sum is taken wide
      {1000, 31000, 20000, 20000, 31000},
      {1000, 9000, 1600, 250, 2850},
      {5000, 4000, 1600, 250, 4000},       // above the maximum: brought down to it
  };
  for (const Case& c : cases) {
    p.set_population(c.population);
    p.set_population_max(c.population_max);
    p.set_troops_a(c.troops_a);
    p.set_troops_b(c.troops_b);
    const uint16_t before = ds_u16(kAlliancesMade);
    make_alliance(kGallia, 0);
    EXPECT_EQ(p.population(), c.after) << c.population << " of " << c.population_max;
    EXPECT_EQ(p.tax_rate(), 1);
    EXPECT_EQ(p.tax_tolerance(), 1);
    EXPECT_EQ(p.status(), 2);
    EXPECT_EQ(p.turns_since_status_change(), 0);
    EXPECT_EQ(ds_u16(kAlliancesMade), before + 1);
  }
}

// Province 2: the alliance goes on into its own talk, and its endings.
TEST_F(Dialogue, Province2) {
  const std::vector<SDL_Keycode> alliance = {'p', ' ', 'g', ' ', ' ', ' '};
  struct Case {
    const char* what;
    std::vector<SDL_Keycode> after;
    bool result;
  } cases[] = {
      {"allied, then leave: false, yet allied", {'l'}, false},
      {"farewell: the quiet ending", {'a', ' '}, true},
      {"stay, then depart: ending 17", {'s', ' ', 'd', ' ', ' ', ' '}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<SDL_Keycode> all = alliance;
    all.insert(all.end(), c.after.begin(), c.after.end());
    uint32_t t = 10;
    for (SDL_Keycode k : all) key_at(t += 20, k);
    EXPECT_EQ(talk(kBelgica), c.result);
    EXPECT_EQ(Province(kBelgica).status(), 2);
    EXPECT_FALSE(harness->events.watchdog_fired());
    TearDown();
  }
}

TEST_F(Dialogue, Province2EmbraceEnding) {
  start_romance_ending();
  // The 28 steps of the animation take 392 ticks and see no input; a key
  // cuts the pause after them, another ends the last picture.
  key_at(800, ' ');
  key_at(900, ' ');
  harness->events.at(500, [] { testing_support::save_screen_png("talks_romance_embrace"); });
  // The last picture's prompt: the row above it is the panel's grey, free of
  // the last line's descenders.
  int prompt_top = kScreenHeight, inked_above = -1;
  harness->events.at(880, [&prompt_top, &inked_above] {
    testing_support::save_screen_png("talks_romance_end");
    for (int y = kScreenHeight - 1; y >= 86; --y)
      for (int x = 120; x <= 305; ++x)
        if (vga_screen[y * kScreenWidth + x] == colour_remap(0, 4)) prompt_top = y;
    if (prompt_top == kScreenHeight) return;
    inked_above = 0;
    for (int x = 120; x <= 305; ++x) inked_above += vga_screen[(prompt_top - 1) * kScreenWidth + x] != kPanelFill;
  });
  EXPECT_TRUE(talk(kBelgica));
  EXPECT_EQ(inked_above, 0) << "the row above the prompt's ink, row " << prompt_top;
  EXPECT_GE(current_tick(), 900u);
  EXPECT_EQ(current_song, kNoSong);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

// The wink's clock runs on from the animation's last step, which is long past
// when the last picture comes up: the first draw, and here the wink, come at
// once.
TEST_F(Dialogue, Province2FirstWinkComesAtOnce) {
  start_romance_ending();
  key_at(800, ' ');  // cuts the pause after the steps: the last picture follows
  // A state whose next draw is a wink (at most 0x2AAA).
  harness->events.at(790, [] {
    rng_state_a = 7;
    rng_state_b = 0;
  });
  bool winked = false;
  harness->events.at(806, [&winked] {
    winked = std::memcmp(vga_screen, back_buffer, 64 * kScreenWidth) != 0;
    testing_support::save_screen_png("talks_romance_first_wink");
  });
  key_at(830, ' ');
  EXPECT_TRUE(talk(kBelgica));
  EXPECT_TRUE(winked);
  EXPECT_EQ(rng_state_a, static_cast<uint16_t>(7 * 31421 + 6927));  // one draw, no more
  EXPECT_EQ(rng_state_b, 31421);
  EXPECT_FALSE(harness->events.watchdog_fired());
}

// An ending of province 2 that the tables reach before any alliance leaves
// the province as it was and does not let the legion in.
TEST_F(Dialogue, Province2EndingWithoutAnAllianceFails) {
  set_options(kBelgica, kPlainOpening, {kDemoDepart, kDemoFarewell, kDemoLeave});
  for (SDL_Keycode reply : {SDLK_d, SDLK_a}) {
    SetUp();
    set_options(kBelgica, kPlainOpening, {kDemoDepart, kDemoFarewell, kDemoLeave});
    keys({reply, ' ', ' ', ' ', ' '}, 30);
    EXPECT_FALSE(talk(kBelgica));
    EXPECT_EQ(Province(kBelgica).status(), 0);
    TearDown();
  }
}

TEST_F(Dialogue, ARevoltedProvinceIsFoughtWithoutTheArchive) {
  for (bool won : {true, false}) {
    SetUp();
    set_game_dir(testing_support::make_temp_dir("talks_revolt"));  // no "MNEGO"
    Province(kGallia).set_revolted(1);
    Fleet(4).set_home(kGallia);
    Fleet(4).set_status(0);
    outcomes = {won};
    key_at(10, ' ');  // the message
    EXPECT_EQ(negotiate_with_province(0, kGallia), won);
    EXPECT_EQ(battles, (std::vector<Battle>{{kGallia, 0, 255}}));
    EXPECT_EQ(Province(kGallia).status(), won ? 1 : 0);
    EXPECT_EQ(Province(kGallia).revolted(), 1);
    EXPECT_EQ(Fleet(4).status(), won ? kNone : 0);
    EXPECT_GE(current_tick(), 10u);
    TearDown();
  }
}

TEST_F(Dialogue, AMissingArchiveEndsTheTalksAtOnce) {
  set_game_dir(testing_support::make_temp_dir("talks_missing"));
  EXPECT_FALSE(negotiate_with_province(0, kGallia));
  EXPECT_TRUE(battles.empty());
  EXPECT_EQ(Province(kGallia).status(), 0);
  EXPECT_LT(current_tick(), 5u);
}

}  // namespace

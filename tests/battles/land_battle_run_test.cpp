// Whole battles on the demo world under the harness: menus by hotkey, the
// virtual clock, a pause with orders, the report.
#include "battles/land_battle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/archive.h"
#include "engine/diagnostics.h"
#include "engine/game_files.h"
#include "engine/sprites.h"
#include "gamedata/archive_writer.h"

#include "battles/land_battle_outcome.h"
#include "battles/land_battle_setup.h"
#include "battles/land_battle_state.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/random.h"
#include "demo_battle_start.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

namespace {

// Folds bytes into a 64-bit FNV-1a hash: each byte is XORed in, then the value is multiplied by
// the prime. Passing the previous result as h chains several buffers into one hash.
uint64_t fnv(const uint8_t* p, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// What the battle leaves: its units, the records it writes, the career
// counters, the generator and its own counters.
uint64_t end_state_hash() {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int i = 1; i < battle.unit_count; ++i) {
    const BattleUnit& u = battle.units[static_cast<size_t>(i)];
    // Every field is widened to 32 bits in one array, so each adds four bytes whatever its own
    // width, and the array has no padding to hash.
    const int32_t fields[] = {u.men, u.turn_pending, u.x, u.y, u.moves[0], u.moves[1], u.moves[2], u.sequence,
                              u.kind, u.side, u.morale, u.state, u.facing, u.frame_counter, u.previous_anim, u.anim};
    h = fnv(reinterpret_cast<const uint8_t*>(fields), sizeof fields, h);
  }
  // Raw bytes of the image: the legion's and Germania's whole records, 8 bytes from
  // kEnemyMenKilled and 4 from kLandBattlesFought.
  const std::pair<uint16_t, uint16_t> ranges[] = {{Army(kLegion).offset(), kArmySize},
                                                  {Province(kGermania).offset(), kProvinceSize},
                                                  {kEnemyMenKilled, 8},
                                                  {kLandBattlesFought, 4}};
  for (auto [at, n] : ranges) h = fnv(ds_image + at, n, h);
  // One status byte per general, so a general killed or replaced changes the hash.
  for (int g = 0; g < kGeneralCount; ++g) {
    uint8_t status = General(g).status();
    h = fnv(&status, 1, h);
  }
  // Both generator words go in, so a change in the number or order of random draws shows even when
  // the units end the same.
  const uint32_t extra[4] = {rng_state_a, rng_state_b, static_cast<uint32_t>(battle.step_counter),
                             static_cast<uint32_t>(battle.end_countdown)};
  return fnv(reinterpret_cast<const uint8_t*>(extra), sizeof extra, h);
}

class LandBattleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh demo world under this test's name, with the fixed seed and square pixels, so each
    // test starts from the same state.
    start_demo_battle_world("land_battle_run");
  }
  void TearDown() override { testing_support::release_demo_world(); }
  // Keys that neither pause nor order, to close the report.
  void press_x_every(uint32_t from, uint32_t to, uint32_t every) {
    // For 4000, 39000 and 300 this presses X at 4000, 4300 and so on up to 38800: 117 presses,
    // none at 39000 itself.
    for (uint32_t t = from; t < to; t += every) harness.events.key_at(t, SDLK_x);
  }
  testing_support::Harness harness{40000};
};

TEST_F(LandBattleRun, ARevoltFoughtToItsEndWithOrders) {
  uint16_t fought = ds_u16(kLandBattlesFought);
  harness.events.key_at(2, SDLK_t);   // triple line
  harness.events.key_at(30, SDLK_a);  // advance
  harness.events.at(45, [] { testing_support::save_screen_png("land_battle_deployment"); });
  harness.events.key_at(200, SDLK_SPACE);  // pause
  harness.events.key_at(230, SDLK_s);      // all orders shown
  harness.events.at(234, [] { testing_support::save_screen_png("land_battle_orders_shown"); });
  harness.events.key_at(236, SDLK_x);
  harness.events.key_at(240, SDLK_m);  // attack with all units
  harness.events.key_at(246, SDLK_x);
  harness.events.at(600, [] { testing_support::save_screen_png("land_battle_mid"); });
  press_x_every(4000, 39000, 300);

  // The legion meets elephants for the first time and still carries the day.
  EXPECT_TRUE(run_land_battle(kGermania, kLegion, kProvinceTroopsFoe));
  EXPECT_FALSE(harness.events.watchdog_fired());
  testing_support::save_screen_png("land_battle_report");
  EXPECT_EQ(ds_u16(kLandBattlesFought), fought + 1);
  // These figures and the hash below hold only for the seed set in start_demo_battle_world and
  // this exact key script. A changed tick or key fights a different battle.
  EXPECT_EQ(battle.end_countdown, 31);
  Army a(kLegion);
  EXPECT_EQ(a.troops_a() + a.troops_b(), 2193);
  EXPECT_EQ(a.training(), 45);
  // After a battle against elephants met_kind1 is 0xFF. The escape test below shows it staying 0
  // when the menus are left.
  EXPECT_EQ(a.met_kind1(), 0xFF);
  // After a win the province's troops are left as they were.
  Province p(kGermania);
  EXPECT_EQ(p.troops_a() + p.troops_b(), 1550);
  EXPECT_TRUE(battle_sprite_banks[0].frames.empty());
  // One hash over units, records, generals and generator pins everything the checks above leave
  // open.
  EXPECT_EQ(end_state_hash(), 6473206168485995689u);
}

TEST_F(LandBattleRun, EscapeAtTheMenusIsALossThatChangesNoRecord) {
  harness.events.key_at(2, SDLK_ESCAPE);
  int16_t troops = Army(kLegion).troops_a();
  // Escaping the first menu returns false and leaves the troops and met_kind1 as they were.
  EXPECT_FALSE(run_land_battle(kGermania, kLegion, kProvinceTroopsFoe));
  EXPECT_EQ(Army(kLegion).troops_a(), troops);
  EXPECT_EQ(Army(kLegion).met_kind1(), 0);
  // A second run: C is pressed at a menu before Escape, and met_kind1 still stays 0.
  harness.events.key_at(10, SDLK_c);
  harness.events.key_at(20, SDLK_ESCAPE);
  EXPECT_FALSE(run_land_battle(kGermania, kLegion, kProvinceTroopsFoe));
  EXPECT_EQ(Army(kLegion).met_kind1(), 0);
}

TEST_F(LandBattleRun, ADeadHordeIsWonAtOnceButCounted) {
  uint16_t fought = ds_u16(kLandBattlesFought);
  // A horde whose alive word is 0 is already gone.
  Horde(5).set_alive(0);
  EXPECT_TRUE(run_land_battle(kGermania, kLegion, 5));
  EXPECT_EQ(ds_u16(kLandBattlesFought), fought + 1);
  // The win is returned without any wait on the virtual clock.
  EXPECT_EQ(harness.clock.now_ms, 0u);
}

TEST_F(LandBattleRun, QuittingMidBattleKeepsTheRecords) {
  harness.events.key_at(2, SDLK_w);
  harness.events.key_at(10, SDLK_h);
  // Closing the window at tick 300, after W and H, ends the battle while it is being fought.
  harness.events.close_at(300);
  Province p(kGermania);
  int16_t a = p.troops_a(), b = p.troops_b();
  int16_t army_a = Army(kLegion).troops_a();
  EXPECT_FALSE(run_land_battle(kGermania, kLegion, kProvinceTroopsFoe));
  EXPECT_EQ(p.troops_a(), a);
  EXPECT_EQ(p.troops_b(), b);
  EXPECT_EQ(Army(kLegion).troops_a(), army_a);
  // Unlike escaping at the menus, quitting once the field is fought on has already recorded the
  // elephants as met.
  EXPECT_EQ(Army(kLegion).met_kind1(), 0xFF);
}

// Draws the stand and fight poses of each facing (0 to 3, left to right) of
// four sets, rows of 25,
// at twice their size for a person to look at.
void draw_sets_doubled(const int (&sets)[4]) {
  // Colour 6 fills the back buffer, so the frames stand out against a known background.
  std::memset(back_buffer, 6, kPageSize);
  draw_target = back_buffer;
  for (int row = 0; row < 4; ++row)
    for (int facing = 0; facing < 4; ++facing)
      for (int pose : {0, 3}) {
        const SpriteBank& bank = battle_sprite_banks[static_cast<size_t>(sets[row])];
        // Six frames per facing: pose 0 stands and pose 3 fights. The fight pose sits 20 columns
        // right of the stand, each facing 40 columns apart, each set 25 rows down.
        draw_frame(bank.frames[static_cast<size_t>(facing * 6 + pose)], 14 + facing * 40 + (pose ? 20 : 0), 10 + row * 25);
      }
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) vga_screen[y * kScreenWidth + x] = back_buffer[(y / 2) * kScreenWidth + x / 2];
  draw_target = vga_screen;
}

TEST_F(LandBattleRun, EverySetShowsEachFacingAndPose) {
  reset_land_battle_state();
  battle.battle_foe_id = kGermania;
  ASSERT_TRUE(load_battle_resources(kGermania));
  // Every bank holds 24 frames, four facings of six, which draw_sets_doubled indexes.
  for (const SpriteBank& bank : battle_sprite_banks) ASSERT_EQ(bank.frame_count(), 24u);
  draw_sets_doubled({4, 5, 6, 2});  // the player's commander, legionaries, light foot; elephants
  testing_support::save_screen_png("land_battle_sets_player");
  draw_sets_doubled({0, 1, 3, 2});  // the foe's, in its colour
  testing_support::save_screen_png("land_battle_sets_foe");
  free_battle_resources();
  // Resources are freed and the state is reset before a second foe's sets are loaded.
  reset_land_battle_state();
  battle.battle_foe_id = 24;
  ASSERT_TRUE(load_battle_resources(24));  // a northern foe
  draw_sets_doubled({0, 1, 3, 2});
  testing_support::save_screen_png("land_battle_sets_northern");
  free_battle_resources();
}

// The battlefield goes without its picture as before; the line names it.
TEST_F(LandBattleRun, ABattlefieldPictureOfWidthZeroIsNamedOnStandardError) {
  ASSERT_NE(Province(kGermania).terrain(), 1);  // not the desert: the field is "battlenw.vtp"
  const std::string dir = game_dir;
  Bytes directory = read_whole_file((dir + "/BATL.DIR").c_str()).value();
  Bytes dat = read_whole_file((dir + "/BATL.DAT").c_str()).value();
  bool found = false;
  // Directory entries are kArchiveEntrySize bytes each, with the name from byte 6 and the data
  // offset in the first three bytes, least significant first.
  for (size_t at = 0; at + kArchiveEntrySize <= directory.size(); at += kArchiveEntrySize) {
    if (std::string(reinterpret_cast<const char*>(&directory[at + 6])) != "battlenw.vtp") continue;
    const size_t offset = directory[at] | directory[at + 1] << 8 | directory[at + 2] << 16;
    dat.at(offset) = dat.at(offset + 1) = 0;  // the header's width
    found = true;
  }
  ASSERT_TRUE(found);
  // The damaged archive is written back into the game directory, where the battle loads it.
  gamedata::write_file(dir + "/BATL.DAT", dat);

  // Data reports are reset before and after, so this run's report is the one checked and none
  // carries into later tests.
  reset_data_reports();
  // Escape at the menus ends the battle, and the expected line is the whole captured output.
  harness.events.key_at(2, SDLK_ESCAPE);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(run_land_battle(kGermania, kLegion, kProvinceTroopsFoe));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cannot use battlenw.vtp of BATL.DIR/DAT in " + dir + ": malformed\n");
  reset_data_reports();
}

TEST_F(LandBattleRun, BadCallsAreRefused) {
  // Province 27, army 13 and foe 14 are each refused with false.
  EXPECT_FALSE(run_land_battle(27, kLegion, kProvinceTroopsFoe));
  EXPECT_FALSE(run_land_battle(kGermania, 13, kProvinceTroopsFoe));
  EXPECT_FALSE(run_land_battle(kGermania, kLegion, 14));
}

}  // namespace

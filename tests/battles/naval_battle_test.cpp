// Whole naval battles on the demo world under scripted keys: the type menu, the
// intro, the duel, the summary and the bookkeeping of each way it can end.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "battles/naval_battle.h"
#include "battles/naval_fixture.h"
#include "engine/boxes.h"
#include "engine/fonts.h"
#include "engine/input.h"

namespace {

using testing_support::save_screen_png;

// Test fixture whose helpers queue callbacks and keys by tick on the shared event script; nothing
// runs until run_naval_battle drives the ticks, so every helper must be called before the run
// starts.
class NavalBattle : public NavalFixture {
 protected:
  // The player's fleet 0 sails light ships only, so no type menu is shown.
  static void light_ships_only() { Fleet(0).set_ships(1, 0); }
  // At `tick`, sets a flagship's hull (0 sinks it at the end of the pass).
  void hull_at(uint32_t tick, NavalShip ship, int8_t hull) {
    // The ship handle and the hull value are captured by value because the callback fires later,
    // during the battle, after this helper has returned.
    events().at(tick, [ship, hull] { ship.set_hull(hull); });
  }
  void place_at(uint32_t tick, NavalShip ship, int x, int y, int heading) {
    // Position and heading are written together in one callback, so no frame between ticks can see
    // a half-moved ship.
    events().at(tick, [ship, x, y, heading] {
      ship.set_x(static_cast<int16_t>(x));
      ship.set_y(static_cast<int16_t>(y));
      ship.set_heading(static_cast<uint8_t>(heading));
    });
  }
  // Return on every tenth tick from `from` on answers each box that waits.
  void keep_answering(uint32_t from, uint32_t to) {
    // Presses Return at from, from + 10, … below `to`; keep_answering(100, 600) gives fifty
    // presses at ticks 100 to 590, and presses with no box waiting have no effect on the outcome
    // these tests check.
    for (uint32_t t = from; t < to; t += 10) events().key_at(t, SDLK_RETURN);
  }
};

// Short form of the count of type-t ships in fleet f; the tests below read types 0 and 1 of fleets
// 0 and 3.
uint16_t ships(int f, int t) { return Fleet(f).ships(t); }

// A full copy of the data image, so a test can show that a refused battle wrote no byte at all.
std::vector<uint8_t> image_copy() { return {ds_image, ds_image + kImageSize}; }

// FNV-1a of what a battle writes: the records of fleets, armies, generals and
// hordes, the career counters, the flagships, the summary and the sprites'
// values, and the generator's state.
uint64_t battle_state_hash() {
  // Each pair is a start offset and a byte length in the image; together they cover everything a
  // finished battle writes.
  const std::pair<uint16_t, uint16_t> ranges[] = {
      {kFleets, kFleetSize * kFleetCount},    {kArmies, kArmySize * kArmyCount},
      {kGenerals, kGeneralSize * kGeneralCount}, {kHordes, kHordeSize * kHordeCount},
      {kEnemyMenKilled, 0x86},                {kShipSkill, 0x9E},
      {kSummaryList, 16},                     {kMissileFrame, 2},
      {kFireFrame, 2},                        {kSurvivorFrame, 10},
  };
  // 64-bit FNV-1a: the standard offset basis, then xor each byte in and multiply by the FNV prime.
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (auto [at, n] : ranges)
    for (uint16_t i = 0; i < n; ++i) add(ds_u8(static_cast<uint16_t>(at + i)));
  // The generator's two words go in low byte first, so a run that made a different number of draws
  // changes the hash even when all the records match.
  for (uint16_t v : {rng_state_a, rng_state_b}) {
    add(static_cast<uint8_t>(v));
    add(static_cast<uint8_t>(v >> 8));
  }
  return h;
}

// Writes the image as ZELK_DUMP does, for comparing end states by hand.
void dump_image(const std::string& name) {
  // Creates the output folder so the first run can open the file; if fopen still fails, the dump
  // is skipped without failing the test.
  std::filesystem::create_directories(TEST_OUTPUT_DIR);
  std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name + ".bin";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(ds_image, 1, kImageSize, f);
    std::fclose(f);
  }
}

TEST_F(NavalBattle, BreakingOffAtOnceSendsBothFlagshipsHome) {
  // The 256 RGB entries of the palette, kept so the end of the battle can be checked to restore
  // them exactly.
  const Bytes before_palette(&vga_palette[0][0], &vga_palette[0][0] + 768);
  events().at(1, [] { save_screen_png("naval_type_menu"); });
  // 'm' picks the medium ship in the type menu, so the player's flagship is type 1, the same type
  // as the computer's.
  events().key_at(2, 'm');   // the medium ship sails
  events().at(12, [] { save_screen_png("naval_intro"); });
  events().key_at(20, ' ');  // ends the intro
  events().at(40, [] { save_screen_png("naval_duel_start"); });
  events().key_at(60, 'r');
  events().key_at(90, SDLK_RETURN);  // the summary
  // Read before the run so the test checks an increase of exactly one, whatever the demo world
  // held.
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
  // Palette, bottom clip row 199, freed effect frames, unloaded hull shapes and the previous font:
  // the battle has to hand the screen back as it found it.
  EXPECT_EQ(Bytes(&vga_palette[0][0], &vga_palette[0][0] + 768), before_palette);
  EXPECT_EQ(clip_bottom, 199);
  EXPECT_EQ(naval_effects.frame_count(), 0u);
  EXPECT_FALSE(hull_shapes.loaded);
  EXPECT_EQ(current_font().offset(), kCurrentFont);
}



// The keys a player is told: Left turns (the heading goes down from 12),
// Down asks for a slower stroke, R breaks off.
TEST_F(NavalBattle, HeldKeysTurnAndSlowThePlayersFlagship) {
  // With a single ship type the menu is skipped, so the space at tick 20 goes straight to the
  // intro.
  light_ships_only();
  int heading = -1, request = 0;
  events().key_at(20, ' ');
  events().at(25, [this] {
    events().hold_key(SDL_SCANCODE_LEFT, true);
    events().hold_key(SDL_SCANCODE_S, true);
  });
  // Heading and stroke request are sampled at tick 70 while both keys are still held, because
  // releasing them could change the request.
  events().at(70, [this, &heading, &request] {
    heading = player_ship().heading();
    request = player_ship().level_request();
    events().hold_key(SDL_SCANCODE_LEFT, false);
    events().hold_key(SDL_SCANCODE_S, false);
  });
  events().key_at(75, 'r');
  keep_answering(100, 600);
  run_naval_battle(0, 3);
  EXPECT_FALSE(events().watchdog_fired());
  // A heading of 1 to 11 after starting at 12 shows that Left lowered it without wrapping past 0.
  EXPECT_GE(heading, 1);
  EXPECT_LT(heading, 12);
  EXPECT_EQ(request, -1);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEndReasonTexts[0]);  // broken off, both afloat
}

TEST_F(NavalBattle, HeadOnAtRamSpeedBothFlagshipsSinkAndTheFleetsFightItOut) {
  events().key_at(2, 'm');
  events().key_at(20, ' ');
  // Holding Up from tick 25 drives the player's flagship at ramming speed until the run ends.
  events().at(25, [this] { events().hold_key(SDL_SCANCODE_UP, true); });
  events().at(120, [] { save_screen_png("naval_duel_closing"); });
  // The callback queues its own key for the next tick, which shows that keys can be added while
  // the battle is running.
  events().at(200, [this] { events().key_at(201, ' '); });  // the missile
  events().at(290, [] { save_screen_png("naval_duel_sinking"); });
  keep_answering(400, 2000);
  // Career counters are read first; the expected rise is then worked out from the ships each fleet
  // lost.
  uint32_t sunk = ds_u32(kEnemyShipsSunk), lost = ds_u32(kShipsLost);
  uint16_t won = ds_u16(kNavalBattlesWon);

  uint32_t result = run_naval_battle(0, 3);
  dump_image("naval_battle_end");

  EXPECT_FALSE(events().watchdog_fired());
  EXPECT_EQ(player_ship().hull(), 0);
  EXPECT_EQ(computer_ship().hull(), 0);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEndReasonTexts[3]);
  // The rounds went on until a fleet was empty.
  EXPECT_TRUE(Fleet(0).total_ships() == 0 || Fleet(3).total_ships() == 0);
  // Each fleet starts with 8 ships (fleet 0 holds 6 + 2, fleet 3 holds 8 of type 1), so 8 minus
  // what is left is the number lost.
  uint32_t enemy_lost = 8 - Fleet(3).total_ships(), own_lost = 8 - Fleet(0).total_ships();
  EXPECT_EQ(ds_u32(kEnemyShipsSunk), sunk + enemy_lost);
  EXPECT_EQ(ds_u32(kShipsLost), lost + own_lost);
  // Result 1 when the player's fleet was emptied, otherwise 2, and only a 2 counts as a won
  // battle.
  EXPECT_EQ(result, Fleet(0).total_ships() == 0 ? 1u : 2u);
  EXPECT_EQ(ds_u16(kNavalBattlesWon), won + (result == 2 ? 1 : 0));
  EXPECT_EQ(ds_u16(kSummaryList + 14), result == 2 ? kWonFlagshipSunkText : kLostFlagshipSunkText);
  // Fixes the whole end state in one number; when it changes, compare the dumped
  // naval_battle_end.bin against an earlier dump.
  EXPECT_EQ(battle_state_hash(), 15995822620928181890ull) << "the end state changed; see naval_battle_end.bin";
}

TEST_F(NavalBattle, AnEnemyFleetWithoutShipsGivesNoBattle) {
  // All three ship types of fleet 6 are set to zero, so the battle is refused before any tick runs
  // or any byte is written.
  for (int t = 0; t < 3; ++t) Fleet(6).set_ships(t, 0);
  const std::vector<uint8_t> before = image_copy();
  EXPECT_EQ(run_naval_battle(0, 6), 4u);
  EXPECT_TRUE(image_copy() == before);
  EXPECT_EQ(current_tick(), 0u);
}

TEST_F(NavalBattle, FleetSlotsOutOfTheirRangesGiveNoBattle) {
  const std::vector<uint8_t> before = image_copy();
  // Each pair puts either the own slot or the enemy slot outside the range the battle accepts, and
  // every pair returns 4 with the image left unchanged.
  for (auto [own, enemy] : {std::pair{3, 4}, std::pair{0, 2}, std::pair{0, 7}, std::pair{-1, 3}})
    EXPECT_EQ(run_naval_battle(own, enemy), 4u) << own << " " << enemy;
  EXPECT_TRUE(image_copy() == before);
}

TEST_F(NavalBattle, CancellingTheTypeMenuGivesNoBattle) {
  // Escape cancels the type menu, so no ship is taken out of either fleet and the battle is not
  // counted.
  events().key_at(5, SDLK_ESCAPE);
  uint16_t fought = ds_u16(kNavalBattlesFought);
  EXPECT_EQ(run_naval_battle(0, 3), 4u);
  EXPECT_EQ(player_ship().type(), kNone);
  EXPECT_EQ(ds_u16(kNavalBattlesFought), fought);
  EXPECT_EQ(ships(0, 0), 6);
  EXPECT_EQ(ships(3, 1), 8);
}

TEST_F(NavalBattle, AMissingArchiveFailsBeforeAnythingChanges) {
  // Without the archive the run returns 0; the naval song has already been chosen, but no frames
  // are loaded and no counter or fleet is touched.
  std::filesystem::remove(dir + "/MNAVAL.DAT");
  light_ships_only();
  uint16_t fought = ds_u16(kNavalBattlesFought);
  EXPECT_EQ(run_naval_battle(0, 3), 0u);
  EXPECT_EQ(ds_u16(kNavalBattlesFought), fought);
  EXPECT_EQ(ships(0, 0), 6);
  EXPECT_EQ(current_song, kNavalSong);
  EXPECT_EQ(naval_oars_low.frame_count(), 0u);
  EXPECT_EQ(naval_hull_sets[0].frame_count(), 0u);
}

TEST_F(NavalBattle, AFleetOfOneTypeSailsWithoutAMenu) {
  light_ships_only();
  events().key_at(10, ' ');
  events().key_at(40, 'r');
  events().key_at(70, SDLK_RETURN);
  EXPECT_EQ(run_naval_battle(0, 3), 4u);
  EXPECT_EQ(player_ship().type(), 0);
  EXPECT_EQ(ships(0, 0), 6);
  EXPECT_LT(current_tick(), 100u);
}

TEST_F(NavalBattle, TurningBackAtTheEdgePutsTheShipsBackAtTheirStart) {
  light_ships_only();
  events().key_at(10, ' ');
  // At opposite edges, both heading out: the question.
  place_at(40, player_ship(), 310, 100, 4);
  place_at(40, computer_ship(), 5, 100, 12);
  events().at(60, [] { save_screen_png("naval_break_off_question"); });
  events().key_at(70, 'y');
  // Every frame shown after the yes keeps the sea's last row sea.
  int grey_sea_pixels = 0;
  // Ticks 71 to 79 count panel-grey pixels on the sea's last row; the count must stay 0 for every
  // frame shown after the yes.
  for (uint32_t t = 71; t < 80; ++t)
    events().at(t, [&grey_sea_pixels] {
      for (int x = 0; x < 320; ++x)
        if (vga_screen[kSeaBottom * 320 + x] == kPanelFill) ++grey_sea_pixels;
    });
  events().at(72, [] { save_screen_png("naval_after_break_off_yes"); });
  std::vector<int> after_yes;
  events().at(90, [&after_yes] {
    after_yes = {player_ship().x(), computer_ship().x(), player_ship().heading(), computer_ship().heading()};
  });
  events().key_at(100, 'r');
  keep_answering(130, 400);
  uint16_t fought = ds_u16(kNavalBattlesFought);
  EXPECT_EQ(run_naval_battle(0, 3), 4u);
  ASSERT_EQ(after_yes.size(), 4u);
  // Within 8 pixels of the start table, because the ships may already have sailed a little by tick
  // 90.
  EXPECT_NEAR(after_yes[0], table_i16(kStartPositions, 0), 8);
  EXPECT_NEAR(after_yes[1], table_i16(kStartPositions, 2), 8);
  EXPECT_EQ(grey_sea_pixels, 0);
  EXPECT_EQ(ds_u16(kNavalBattlesFought), fought + 1);  // not counted again
  EXPECT_EQ(ships(0, 0), 6);  // no second ship taken
  EXPECT_EQ(ships(3, 1), 8);
}

TEST_F(NavalBattle, AnsweringNoBreaksOff) {
  light_ships_only();
  events().key_at(10, ' ');
  place_at(40, player_ship(), 310, 100, 4);
  // Heading 4 at x 5 points the computer back into the sea, so only the player's question decides
  // the outcome, and no breaks off.
  place_at(40, computer_ship(), 5, 100, 4);  // the computer heads back in
  events().key_at(70, 'n');
  keep_answering(100, 400);
  EXPECT_EQ(run_naval_battle(0, 3), 4u);
  EXPECT_EQ(ds_u16(kSummaryList + 14), kBothRemainText);
  EXPECT_EQ(ships(0, 0), 6);
}

TEST_F(NavalBattle, WhenTheEnemyFlagshipFleesTheFleetsFightToTheEnd) {
  light_ships_only();
  events().key_at(10, ' ');
  // Here the player turns back in while the computer leaves, so the enemy flagship counts as fled
  // and the fleets fight to the end.
  place_at(40, player_ship(), 310, 100, 12);  // the player heads back in
  place_at(40, computer_ship(), 5, 100, 12);
  keep_answering(60, 600);
  uint32_t result = run_naval_battle(0, 3);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEnemyFledText);
  EXPECT_EQ(computer_ship().hull(), 0);
  EXPECT_TRUE(Fleet(0).total_ships() == 0 || Fleet(3).total_ships() == 0);
  EXPECT_EQ(ds_u16(kSummaryList + 14), result == 2 ? kWonFledText : kLostFledText);
  EXPECT_FALSE(events().watchdog_fired());
}

TEST_F(NavalBattle, SinkingTheLastEnemyShipKillsTheHordeAboard) {
  light_ships_only();
  // The enemy fleet is reduced to one medium ship carrying horde 12, so sinking it at tick 40
  // empties the fleet and kills the horde.
  Fleet enemy(3);
  enemy.set_ships(1, 1);
  enemy.set_cargo(12);
  ASSERT_FALSE(Horde(12).is_empty());
  events().key_at(10, ' ');
  hull_at(40, computer_ship(), 0);
  keep_answering(60, 800);
  uint16_t won = ds_u16(kNavalBattlesWon);
  EXPECT_EQ(run_naval_battle(0, 3), 2u);
  EXPECT_EQ(enemy.status(), kNone);
  EXPECT_TRUE(Horde(12).is_empty());
  EXPECT_EQ(ds_u16(kNavalBattlesWon), won + 1);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEndReasonTexts[2]);
  EXPECT_EQ(ds_u16(kSummaryList + 14), kWonText);
  EXPECT_EQ(ships(0, 0), 6);  // the player's flagship came home
}

TEST_F(NavalBattle, LosingTheLastShipLosesTheLegionAboard) {
  // The own fleet keeps one light ship whose cargo, 2, is the legion in army 2; losing that ship
  // clears the army and frees its general.
  Fleet own(0);
  own.set_ships(0, 1);
  own.set_ships(1, 0);
  ASSERT_EQ(own.cargo(), 2);
  Army legion(2);
  legion.set_fleet(0);
  int g = legion.general();
  ASSERT_TRUE(is_general(g));
  events().key_at(10, ' ');
  hull_at(40, player_ship(), 0);
  keep_answering(60, 800);
  EXPECT_EQ(run_naval_battle(0, 3), 1u);
  EXPECT_EQ(own.status(), kNone);
  EXPECT_EQ(legion.type(), kNone);
  EXPECT_EQ(legion.position(), kNone);
  EXPECT_EQ(legion.fleet(), kNone);
  EXPECT_EQ(own.cargo(), kNone);
  EXPECT_EQ(General(g).status(), kGeneralFree);
  EXPECT_EQ(ds_u16(kSummaryList + 14), kLostFlagshipSunkText);
}

TEST_F(NavalBattle, ClosingTheWindowEndsTheBattleWithBothFlagshipsHome) {
  light_ships_only();
  events().key_at(10, ' ');
  // Closing the window at tick 50 ends the run like a break-off: result 4, with no ship lost on
  // either side.
  events().close_at(50);
  EXPECT_EQ(run_naval_battle(0, 3), 4u);
  EXPECT_EQ(ships(0, 0), 6);
  EXPECT_EQ(ships(3, 1), 8);
  EXPECT_LT(current_tick(), 100u);
}

TEST_F(NavalBattle, BothFlagshipsSunkWithNothingBehindThemEndsBothFleets) {
  Fleet own(0), enemy(3);
  own.set_ships(0, 1);
  own.set_ships(1, 0);
  enemy.set_ships(1, 1);
  enemy.set_cargo(12);
  Army legion(2);
  legion.set_fleet(0);
  events().key_at(10, ' ');
  hull_at(40, player_ship(), 0);
  hull_at(40, computer_ship(), 0);
  keep_answering(60, 800);
  uint32_t sunk = ds_u32(kEnemyShipsSunk), lost = ds_u32(kShipsLost);
  // Result 3: both one-ship fleets are emptied, so each career counter goes up by exactly one.
  EXPECT_EQ(run_naval_battle(0, 3), 3u);
  EXPECT_EQ(own.status(), kNone);
  EXPECT_EQ(enemy.status(), kNone);
  EXPECT_EQ(legion.type(), kNone);
  EXPECT_TRUE(Horde(12).is_empty());
  EXPECT_EQ(ds_u32(kEnemyShipsSunk), sunk + 1);
  EXPECT_EQ(ds_u32(kShipsLost), lost + 1);
  EXPECT_EQ(ds_u16(kSummaryList + 12), kEndReasonTexts[3]);
  EXPECT_EQ(ds_u16(kSummaryList + 14), kBothGoneText);
}

TEST_F(NavalBattle, AFleetWithoutALegionSailsWithHalfTheCrew) {
  ASSERT_EQ(Fleet(1).cargo(), kNone);
  // Fleet 1 carries no legion, so its heavy (type 2) flagship sails with half its capacity, while
  // the computer's type 1 ship has a full crew.
  events().key_at(2, 'h');  // the heavy ship of fleet 1
  events().key_at(10, ' ');
  std::vector<uint16_t> crews;
  events().at(30, [&crews] { crews = {player_ship().crew(), computer_ship().crew()}; });
  events().key_at(40, 'r');
  keep_answering(60, 200);
  EXPECT_EQ(run_naval_battle(1, 3), 4u);
  ASSERT_EQ(crews.size(), 2u);
  EXPECT_EQ(crews[0], table_u8(kShipCapacity, 2) / 2);
  EXPECT_EQ(crews[1], table_u8(kShipCapacity, 1));
}

}  // namespace

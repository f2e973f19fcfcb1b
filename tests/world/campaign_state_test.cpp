/*
 * Tests the campaign-state accessors and actions that read and write the shared data image
 * ds_image. Most tests first reset that image, either by filling it with memset or by building a
 * fresh one with ImageBuilder and install. The general-appointment tests add a Harness so that the
 * announcement can be dismissed by a scripted key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "world/campaign_state.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "gamedata/demo/world.h"
#include "gamedata/image_builder.h"
#include "gamedata/record_fields.h"
#include "campaign/rules_fixture.h"
#include "support/harness.h"

namespace {

TEST(CampaignState, RomanNumerals) {
  gamedata::ImageBuilder b;
  gamedata::write_numeral_tables(b);
  install(b);
  const std::pair<uint32_t, const char*> cases[] = {
      {0, ""}, {7, "VII"}, {14, "XIV"}, {49, "XLIX"}, {100, "C"}, {888, "DCCCLXXXVIII"}, {999, "CMXCIX"}};
  for (auto [n, text] : cases) EXPECT_EQ(roman_numeral(n), text) << n;
}

TEST(CampaignState, RomanNumeralIsCutAtTwentyThreeCharacters) {
  gamedata::ImageBuilder b;
  for (int d = 0; d < 10; ++d) {
    b.u16(static_cast<uint16_t>(kNumeralUnits + 2 * d), b.alloc_text("uuuuuuuuuu"));
    b.u16(static_cast<uint16_t>(kNumeralTens + 2 * d), b.alloc_text("tttttttttt"));
    b.u16(static_cast<uint16_t>(kNumeralHundreds + 2 * d), b.alloc_text("hhhhhhhhhh"));
  }
  install(b);
  // Each digit table gives 10 characters, so hundreds, tens and units would join to 30. The
  // expected text keeps 10 + 10 + 3 = 23 of them.
  EXPECT_EQ(roman_numeral(0), "hhhhhhhhhhttttttttttuuu");
}

TEST(CampaignState, TextsEndAtTheEndOfTheImage) {
  std::memset(ds_image, 'x', kImageSize);
  ds_set_u16(kNameTable, 0xFFFE);
  // The text at 0xFFFE holds the last two bytes of the image and stops at its end, with no
  // terminator needed.
  EXPECT_EQ(name_string(0), "xx");
  ds_set_u16(0xFFFF, 0xFFFD);  // the pointer itself wraps: low byte at 0xFFFF, high at 0
  EXPECT_EQ(ds_u16(0xFFFF), 0xFFFD);
  // The pointer read at 0xFFFF is 0xFFFD, so the text holds 'x', 'x' and the 0xFD low byte stored
  // at 0xFFFF.
  EXPECT_EQ(ds_string_at(0xFFFF), "xx\xFD");
}

TEST(CampaignState, CollectArmiesAt) {
  std::memset(ds_image, 0, kImageSize);
  for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
  auto raise = [](int k, int pos, int state) {
    Army(k).set_type(0);
    Army(k).set_position(static_cast<uint8_t>(pos));
    Army(k).set_turn_state(static_cast<uint8_t>(state));
  };
  raise(2, 5, 0);
  raise(7, 5, 1);
  raise(9, 5, 0);
  raise(4, 6, 0);
  raise(kGarrisonSlot, 5, 0);  // the garrison is never listed or counted
  // Armies 2, 7 and 9 stand at 5 and are listed in index order. army_count counts every raised
  // army except the garrison, so army 4 at position 6 is included.
  EXPECT_EQ(collect_armies_at(5), 3);
  EXPECT_EQ(army_count, 4);
  // Only armies 2 and 9 have turn state 0, so two are idle.
  EXPECT_EQ(army_pick_idle, 2u);
  EXPECT_EQ(army_pick_list[0], 2);
  EXPECT_EQ(army_pick_list[1], 7);
  EXPECT_EQ(army_pick_list[2], 9);
  // A position with no army lists nothing, but the count of raised armies stays 4.
  EXPECT_EQ(collect_armies_at(11), 0);
  EXPECT_EQ(army_count, 4);
}

TEST(CampaignState, DestroyArmyClearsItsLinks) {
  std::memset(ds_image, 0, kImageSize);
  Army a(3);
  a.set_type(1);
  a.set_general(5);
  a.set_fleet(1);
  a.set_position(30);
  Fleet(1).set_cargo(3);
  General(5).set_status(kGeneralCommanding);
  // The army is expected to be unlinked both ways: the fleet loses its cargo and the general goes
  // back to free.
  destroy_army(3);
  EXPECT_EQ(a.type(), kNone);
  EXPECT_EQ(a.position(), kNone);
  EXPECT_EQ(a.fleet(), kNone);
  EXPECT_EQ(Fleet(1).cargo(), kNone);
  EXPECT_EQ(General(5).status(), kGeneralFree);

  // A killed general stays killed; indexes outside their tables write nowhere.
  a.set_type(0);
  a.set_general(5);
  General(5).set_status(kGeneralKilled);
  a.set_fleet(200);
  destroy_army(3);
  EXPECT_EQ(General(5).status(), kGeneralKilled);
  EXPECT_EQ(a.fleet(), kNone);
  a.set_type(0);
  a.set_general(240);
  static uint8_t before[kImageSize];
  std::memcpy(before, ds_image, kImageSize);
  destroy_army(3);
  size_t changed = 0;
  for (size_t i = 0; i < kImageSize; ++i) changed += before[i] != ds_image[i];
  // The position and fleet are already kNone from the earlier destroy, so clearing the type is the
  // only write left.
  EXPECT_EQ(changed, 1u);  // only the type byte: general 240 belongs to no table
}

TEST(CampaignState, RebuildEnemyFleets) {
  std::memset(ds_image, 0, kImageSize);
  ds_set_u16(kEnemyFleetShipType + 0, 1);
  ds_set_u16(kEnemyFleetShipType + 2, 2);
  ds_set_u16(kEnemyFleetFullCount + 0, 12);
  ds_set_u16(kEnemyFleetFullCount + 2, 20);
  Fleet(3).set_home(9);
  Fleet(3).set_status(1);
  Fleet(3).set_ships(0, 4);
  Fleet(4).set_home(9);  // no ships left: comes back with a fifth
  Fleet(5).set_home(10);
  Fleet(5).set_ships(2, 3);
  // Fleets 3 and 4 have home 9. The expected result gives fleet 3 the first table entry, 12 ships
  // of type 1 with status 0, and fleet 4, which had no ships, 20 / 5 = 4 ships of type 2.
  rebuild_enemy_fleets(9);
  EXPECT_EQ(Fleet(3).ships(0), 0);
  EXPECT_EQ(Fleet(3).ships(1), 12);
  EXPECT_EQ(Fleet(3).status(), 0);
  EXPECT_EQ(Fleet(4).ships(2), 4);
  EXPECT_EQ(Fleet(5).ships(2), 3);
  // Fleet 5 has home 10, so neither call touches it.
  rebuild_enemy_fleets(26);  // nobody's home: nothing changes
  EXPECT_EQ(Fleet(5).ships(2), 3);
}

// A player's fleet slot is freed empty; an enemy fleet is none of its business.
TEST(CampaignState, FreeingAPlayersFleetLeavesNoShips) {
  std::memset(ds_image, 0, kImageSize);
  for (int f : {1, 4}) {
    Fleet(f).set_status(0);
    for (int t = 0; t < 3; ++t) Fleet(f).set_ships(t, 5);
  }
  free_player_fleet(1);
  free_player_fleet(4);
  EXPECT_EQ(Fleet(1).status(), kNone);
  EXPECT_EQ(Fleet(1).total_ships(), 0u);
  // Fleet 4 is expected to be treated as an enemy fleet and left with its status and its 3 x 5
  // ships.
  EXPECT_EQ(Fleet(4).status(), 0);
  EXPECT_EQ(Fleet(4).total_ships(), 15u);
}

// Generals 0..23 with the given statuses; army 4 raised and waiting for one.
void generals_with(const uint8_t (&status)[kGeneralCount]) {
  gamedata::ImageBuilder b;
  gamedata::write_numeral_tables(b);
  for (int g = 0; g < kGeneralCount; ++g) {
    std::string name = std::to_string(g);
    b.u16(gamedata::field_at(General(g), General::name_at), b.alloc_text(name));
    b.u8(gamedata::field_at(General(g), General::status_at), status[g]);
  }
  install(b);
  // Clears every army slot so that army 4 is the only one raised, with no general yet.
  for (int k = 0; k < kArmyCount; ++k) Army(k).set_type(kNone);
  Army(4).set_type(0);
  Army(4).set_general(kNone);
}

TEST(CampaignState, AppointGeneralTakesARandomFreeOne) {
  testing_support::Harness h(100);
  h.events.key_at(2, SDLK_SPACE);  // dismisses the announcement
  uint8_t status[kGeneralCount];
  std::fill(std::begin(status), std::end(status), kGeneralCommanding);
  status[3] = status[10] = status[17] = kGeneralFree;
  status[5] = kGeneralKilled;  // not called back while others are free
  generals_with(status);
  seed_random(0x12345678);
  // Saves the generator state, predicts the draw among the three free generals, then restores the
  // state so appoint_general makes that same draw.
  uint16_t a = rng_state_a, b = rng_state_b;
  uint8_t expected = std::array<uint8_t, 3>{3, 10, 17}[random_below(3)];
  rng_state_a = a;
  rng_state_b = b;
  appoint_general(4);
  EXPECT_EQ(Army(4).general(), expected);
  EXPECT_EQ(General(expected).status(), kGeneralCommanding);
  EXPECT_EQ(General(5).status(), kGeneralKilled);
  EXPECT_GE(current_tick(), 2u);  // the announcement waited for the key
}

TEST(CampaignState, AppointGeneralCallsBackTheKilledWhenNoneIsFree) {
  testing_support::Harness h(100);
  h.events.key_at(2, SDLK_SPACE);  // dismisses the announcement
  uint8_t status[kGeneralCount];
  std::fill(std::begin(status), std::end(status), kGeneralKilled);
  generals_with(status);
  appoint_general(4);
  int commanding = 0, free_ones = 0;
  for (int g = 0; g < kGeneralCount; ++g) {
    commanding += General(g).status() == kGeneralCommanding;
    free_ones += General(g).status() == kGeneralFree;
  }
  // Once every general is killed, all are expected to be called back as free and one of them to be
  // appointed, which leaves 1 commanding and 23 free.
  EXPECT_EQ(commanding, 1);
  EXPECT_EQ(free_ones, kGeneralCount - 1);
  EXPECT_EQ(General(Army(4).general()).status(), kGeneralCommanding);
}

TEST(CampaignState, AppointGeneralChangesNothingWhenAllCommandOrTheSlotIsFree) {
  testing_support::Harness h(100);
  h.events.key_at(2, SDLK_SPACE);  // dismisses the announcement
  uint8_t status[kGeneralCount];
  std::fill(std::begin(status), std::end(status), kGeneralCommanding);
  generals_with(status);
  static uint8_t before[kImageSize];
  std::memcpy(before, ds_image, kImageSize);
  uint16_t a = rng_state_a;
  appoint_general(4);  // every general commands
  EXPECT_EQ(std::memcmp(before, ds_image, kImageSize), 0);
  // With no free general, appoint_general must not even draw a random number.
  EXPECT_EQ(rng_state_a, a);  // no draw either
  General(0).set_status(kGeneralFree);
  std::memcpy(before, ds_image, kImageSize);
  appoint_general(5);    // a free slot
  appoint_general(13);   // no slot at all
  appoint_general(-1);
  EXPECT_EQ(std::memcmp(before, ds_image, kImageSize), 0);
  // A tick of 0 shows that no announcement waited for the key.
  EXPECT_EQ(current_tick(), 0u);  // and nothing was announced
}

TEST(CampaignState, SingleValues) {
  set_treasury(65000);
  set_treasury(static_cast<uint16_t>(treasury() + 1000));
  // The treasury is 16 bits and wraps: 65,000 + 1,000 = 66,000 - 65,536 = 464.
  EXPECT_EQ(treasury(), 464);
  set_prestige(250);
  add_prestige(10);
  // The expected values show prestige stopping at 256 above (250 + 10 = 260) and at 0 below.
  EXPECT_EQ(prestige(), 256);
  add_prestige(-300);
  EXPECT_EQ(prestige(), 0);
}

}  // namespace

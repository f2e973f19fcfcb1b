/*
 * Checks the campaign state helpers on hand-built or raw-filled data images: numerals assembled
 * from digit tables, texts read up to the image's end, the army list at a position, the links
 * cleared when an army is destroyed, enemy fleets refitted at their home, and the wrapping
 * treasury and floored prestige. Each test writes the bytes it needs itself, either by zeroing or
 * filling ds_image or by installing an ImageBuilder, so none depends on an earlier test's image.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "campaign/campaign_state.h"
#include "gamedata/image_builder.h"
#include "rules_fixture.h"

namespace {

TEST(CampaignState, RomanNumerals) {
  gamedata::ImageBuilder b;
  write_numerals(b);
  install(b);
  const std::pair<uint32_t, const char*> cases[] = {
      {0, ""}, {7, "VII"}, {14, "XIV"}, {49, "XLIX"}, {100, "C"}, {888, "DCCCLXXXVIII"}, {999, "CMXCIX"}};
  // The hundreds, tens and units texts are joined in that order; e.g. 888 is DCCC + LXXX + VIII,
  // and 0 is empty because digit 0 of each table is empty.
  for (auto [n, text] : cases) EXPECT_EQ(roman_numeral(n), text) << n;
}

TEST(CampaignState, RomanNumeralIsCutAtTwentyThreeCharacters) {
  gamedata::ImageBuilder b;
  // Every digit of every table points at a ten-letter text, so any number would give 30
  // characters. Number 0 takes digit 0 of each: 10 h, then 10 t, then only 3 u, which shows the
  // cut falls after 23 characters.
  for (int d = 0; d < 10; ++d) {
    b.u16(static_cast<uint16_t>(kNumeralUnits + 2 * d), b.alloc_text("uuuuuuuuuu"));
    b.u16(static_cast<uint16_t>(kNumeralTens + 2 * d), b.alloc_text("tttttttttt"));
    b.u16(static_cast<uint16_t>(kNumeralHundreds + 2 * d), b.alloc_text("hhhhhhhhhh"));
  }
  install(b);
  EXPECT_EQ(roman_numeral(0), "hhhhhhhhhhttttttttttuuu");
}

TEST(CampaignState, TextsEndAtTheEndOfTheImage) {
  // An image of nothing but 'x' holds no zero byte, so a text can end only at the image's end;
  // name 0 starting at 0xFFFE reads the two bytes left.
  std::memset(ds_image, 'x', kImageSize);
  ds_set_u16(kNameTable, 0xFFFE);
  EXPECT_EQ(name_string(0), "xx");
  ds_set_u16(0xFFFF, 0xFFFD);  // the pointer itself wraps: low byte at 0xFFFF, high at 0
  EXPECT_EQ(ds_u16(0xFFFF), 0xFFFD);
  // The pointer at 0xFFFF reads 0xFFFD, so the text runs x, x, then the pointer's own low byte
  // 0xFD, and stops at the image's end instead of going on at byte 0.
  EXPECT_EQ(ds_string_at(0xFFFF), "xx\xFD");
}

TEST(CampaignState, CollectArmiesAt) {
  std::memset(ds_image, 0, kImageSize);
  // Marking every slot kNone first means only the armies raised below count.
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
  // Armies 2, 7 and 9 stand at 5 and are listed in slot order; army_count is 4 (2, 7, 9 and 4,
  // without the garrison) and army_pick_idle is 2, the listed ones with turn state 0.
  EXPECT_EQ(collect_armies_at(5), 3);
  EXPECT_EQ(army_count, 4);
  EXPECT_EQ(army_pick_idle, 2u);
  EXPECT_EQ(army_pick_list[0], 2);
  EXPECT_EQ(army_pick_list[1], 7);
  EXPECT_EQ(army_pick_list[2], 9);
  // An empty position lists nothing yet army_count stays 4, so the count covers every position.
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
  // A snapshot of the whole image shows any stray write; it is static so the image-sized copy is
  // not on the stack.
  a.set_general(240);
  static uint8_t before[kImageSize];
  std::memcpy(before, ds_image, kImageSize);
  destroy_army(3);
  size_t changed = 0;
  for (size_t i = 0; i < kImageSize; ++i) changed += before[i] != ds_image[i];
  EXPECT_EQ(changed, 1u);  // only the type byte: general 240 belongs to no table
}

TEST(CampaignState, RebuildEnemyFleets) {
  std::memset(ds_image, 0, kImageSize);
  // Enemy fleet 3 is given ship type 1 and full count 12, fleet 4 type 2 and 20. So fleet 3 drops
  // its 4 ships of type 0 for 12 of type 1 and its status goes back to 0, and empty fleet 4 gets
  // 20 / 5 = 4.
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
  rebuild_enemy_fleets(9);
  EXPECT_EQ(Fleet(3).ships(0), 0);
  EXPECT_EQ(Fleet(3).ships(1), 12);
  EXPECT_EQ(Fleet(3).status(), 0);
  EXPECT_EQ(Fleet(4).ships(2), 4);
  EXPECT_EQ(Fleet(5).ships(2), 3);
  rebuild_enemy_fleets(26);  // nobody's home: nothing changes
  EXPECT_EQ(Fleet(5).ships(2), 3);
}

TEST(CampaignState, SingleValues) {
  set_treasury(65000);
  // The treasury is 16 bits: 65,000 + 1,000 = 66,000 wraps to 66,000 - 65,536 = 464.
  set_treasury(static_cast<uint16_t>(treasury() + 1000));
  EXPECT_EQ(treasury(), 464);
  set_prestige(250);
  add_prestige(10);
  EXPECT_EQ(prestige(), 256);
  // Taking 300 from 256 stops at 0 rather than going below it.
  add_prestige(-300);
  EXPECT_EQ(prestige(), 0);
}

}  // namespace

/*
 * Tests the offer pool, the grade-label builder, the hit boxes of the selection screen and the win
 * line of a slot, all under FightFixture. Each test writes the state the code reads straight into
 * the game records and the data image through gladiator(r), ds_image and ds_set_u16, then calls
 * the function. The offer test reseeds the generator so it can replay the draws that draw_offers
 * will make and check each slot against them. The label tests read the result back through the
 * grade menu's descriptor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_hire.h"
#include "arena/gladiator_screens.h"
#include "engine/display.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "engine/text.h"
#include "fight_fixture.h"

namespace {

using testing_support::FightFixture;

// The parameter lists the records that are marked hired before the draw, from none up to a run of
// ten.
class Offers : public FightFixture, public ::testing::WithParamInterface<std::vector<int>> {};

// The records marked hired (left so by an old cancelled hire or a saved game)
// are out of the pool.
TEST_P(Offers, SixDrawsOverThePoolWithoutDuplicates) {
  const std::vector<int>& taken = GetParam();
  for (int r = 0; r < kGladiatorCount; ++r) gladiator(r).set_offer_state(kOfferFree);
  for (int r : taken) gladiator(r).set_offer_state(kOfferHired);
  // The same seed is used twice so that the expected draws in drawn are the ones draw_offers then
  // consumes, one random_below per slot.
  seed_random(4242);
  std::vector<int> drawn;
  for (int k = 0; k < kOfferSlotCount; ++k) drawn.push_back(random_below(kGladiatorCount));
  seed_random(4242);
  draw_offers();

  const int free_count = kGladiatorCount - static_cast<int>(taken.size());
  std::vector<int> real;
  for (int k = 0; k < kOfferSlotCount; ++k) {
    const int r = offer_slots[k];
    if (!is_gladiator(r)) {
      EXPECT_GE(r, kFirstStandInRecord);
      EXPECT_LT(r, kFirstStandInRecord + kStandInRecordCount);
      continue;
    }
    // Each record that is offered moves from free to shown, and that is what keeps later slots
    // from taking it again.
    EXPECT_EQ(gladiator(r).offer_state(), kOfferShown);
    // The first free record from the drawn one on.
    for (int s = drawn[static_cast<size_t>(k)]; s != r; s = (s + 1) % kGladiatorCount)
      EXPECT_TRUE(gladiator(s).offer_state() != kOfferFree) << "slot " << k << " passed over " << s;
    real.push_back(r);
  }
  EXPECT_EQ(static_cast<int>(real.size()), std::min(free_count, kOfferSlotCount));
  std::sort(real.begin(), real.end());
  // Once the list is sorted, a duplicate offer would sit next to its twin, so adjacent_find
  // reaching the end proves that no record is offered twice.
  EXPECT_EQ(std::adjacent_find(real.begin(), real.end()), real.end());
  for (int r : taken) EXPECT_EQ(gladiator(r).offer_state(), kOfferHired);

  // clear_offers must turn shown records back to free and leave the hired ones hired.
  clear_offers();
  for (int r = 0; r < kGladiatorCount; ++r)
    EXPECT_EQ(gladiator(r).offer_state(), std::count(taken.begin(), taken.end(), r) ? kOfferHired : kOfferFree);
}

INSTANTIATE_TEST_SUITE_P(Pools, Offers,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{0, 1, 2, 3},
                                           std::vector<int>{1, 3, 5, 7, 9}, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                           std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

// name becomes the test suffix, style is set on record 3 to choose its set of grade names, price
// is the text placed at kPriceTextPtr, and labels holds the expected menu text for each grade.
struct LabelCase {
  const char* name;
  uint8_t style;
  const char* price;
  std::vector<std::string> labels;
};

class GradeLabels : public FightFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GradeLabels, BuiltIntoTheImageForTheMenu) {
  const LabelCase& c = GetParam();
  gladiator(3).set_style(c.style);
  // A price text of the case's own, in a free corner of the image.
  constexpr uint16_t kScratch = 0xFE00;
  // Zeroing 64 bytes first leaves the copied price null-terminated, because strlen excludes the
  // terminator from the copy.
  std::memset(ds_image + kScratch, 0, 64);
  std::memcpy(ds_image + kScratch, c.price, std::strlen(c.price));
  ds_set_u16(kPriceTextPtr, kScratch);
  write_grade_labels(3);
  MenuDescriptor menu(kGradeMenu);
  for (int g = 0; g < kGradeCount; ++g) {
    // Each item must point into the kGradeLabels buffer at a stride of kGradeLabelSize, so the
    // labels live in the image that the menu reads.
    EXPECT_EQ(menu.item(g).label(), kGradeLabels + kGradeLabelSize * g);
    EXPECT_EQ(menu.item(g).label_text(), c.labels[static_cast<size_t>(g)]);
    // The price digit is rewritten for each grade, so ", 10 talents" becomes ", 20 talents" for
    // grade 1 because grade_price(1) is 10 * 1 + 10.
    EXPECT_EQ(grade_price(static_cast<uint32_t>(g)), 10 * g + 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradeLabels,
    ::testing::Values(
        LabelCase{"Trained", 0, ", 10 talents",
                  {"Novice, 10 talents", "Trained, 20 talents", "Seasoned, 30 talents", "Veteran, 40 talents"}},
        LabelCase{"Berserker", 4, ", 10 talents",
                  {"Brawler, 10 talents", "Killer, 20 talents", "Butcher, 30 talents", "Berserker, 40 talents"}},
        // At most 13 characters of the price.
        LabelCase{"PriceCutAt13", 0, ", 10 talents of silver",
                  {"Novice, 10 talents ", "Trained, 20 talents ", "Seasoned, 30 talents ",
                   "Veteran, 40 talents "}},
        // A price too short for its digit is left as it is.
        LabelCase{"ShortPrice", 0, "!", {"Novice!", "Trained!", "Seasoned!", "Veteran!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The grade-name pointer is sent to a 27-character name, and the label keeps exactly its first 24
// characters, leaving no room for the price.
TEST_F(FightFixture, AGradeLabelIsCutAt24Characters) {
  constexpr uint16_t kScratch = 0xFE00;
  const char* name = "Gladiator of the first rank";
  std::memcpy(ds_image + kScratch, name, std::strlen(name) + 1);
  ds_set_u16(kGradeNames, kScratch);
  gladiator(3).set_style(0);
  write_grade_labels(3);
  EXPECT_EQ(MenuDescriptor(kGradeMenu).item(0).label_text(), "Gladiator of the first r");
}

TEST_F(FightFixture, TheSixBoxesOfTheSelectionScreen) {
  const struct {
    int x, y, slot;
  } cases[] = {{7, 2, 0},     {98, 93, 0},   {6, 2, -1},    {99, 50, -1},  {113, 2, 1},
               {204, 93, 1},  {219, 50, 2},  {310, 93, 2},  {311, 50, -1}, {50, 94, -1},
               {50, 101, -1}, {50, 102, 3},  {150, 193, 4}, {310, 193, 5}, {150, 194, -1}};
  for (const auto& c : cases) EXPECT_EQ(offer_slot_at(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

TEST_F(FightFixture, ASlotShowsWinsOnlyWhenThereAreAny) {
  // The band x 219..310, y 117..135 lies inside slot 5's box below the name, and any non-zero
  // pixel there counts as ink.
  auto ink_below_name = [] {
    long n = 0;
    for (int y = 117; y <= 135; ++y)
      for (int x = 219; x <= 310; ++x) n += vga_screen[y * kScreenWidth + x] != 0;
    return n;
  };
  // The slot is drawn straight onto a cleared vga_screen in colour 15, so every non-zero pixel
  // comes from draw_gladiator_slot.
  draw_target = vga_screen;
  text_colour = 15;
  std::memset(vga_screen, 0, kPageSize);
  gladiator(2).set_wins(0);
  draw_gladiator_slot(5, 2, Pose::kBig);
  EXPECT_EQ(ink_below_name(), 0);
  gladiator(2).set_wins(2);
  draw_gladiator_slot(5, 2, Pose::kBig);
  EXPECT_GT(ink_below_name(), 0);
}

}  // namespace

// The demo's texts read against what stands behind them: the map markers'
// letters on their tiles, the unit panel's quality words and every other text
// the screens draw on the panels' grey, the map's labels on their fills, each
// at least 3:1 in the WCAG contrast ratio of the colours the window shows (the
// 6-bit palette widened to 8 bits).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "arena/chariot_race_state.h"
#include "battles/land_battle_tables.h"
#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "gamedata/colour_sets.h"
#include "support/demo_world_fixture.h"
#include "support/glyph_contrast.h"
#include "world/campaign_state.h"
#include "support/panel_frame.h"
#include "world/strategic_map.h"

namespace {

constexpr double kLeastContrast = testing_support::kLeastTextContrast;
using testing_support::palette_contrast;

// The palette index of ink in a text colour (colour set in bits 8..13).
uint8_t ink_of(uint16_t text_colour) { return colour_remap((text_colour >> 8) & 0x3F, text_colour & 0x0F); }

class DemoContrast : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::install_demo_world("demo_contrast"); }
  void TearDown() override { testing_support::release_demo_world(); }
};

// Each marker is a tile of one colour inside its edge with a letter of
// another: the most common colour inside the edge is the tile, the rest the
// letter.
TEST_F(DemoContrast, EveryMapMarkersLetterReadsOnItsTile) {
  const char* names[] = {"", "province", "legion", "move marker", "legion at sea", "horde", "player fleet",
                         "destination", "enemy fleet"};
  for (unsigned frame = 1; frame <= kIconEnemyFleet; ++frame) {
    SCOPED_TRACE(names[frame]);
    ASSERT_GT(init_sprites.frame_count(), frame);
    const std::vector<uint8_t> page = testing_support::page_after([frame] { draw_bank_frame(init_sprites, frame, 100, 100); });
    const Rect tile = testing_support::ink_box([frame] { draw_bank_frame(init_sprites, frame, 100, 100); });
    std::map<uint8_t, int> inside;
    for (int y = tile.y0 + 1; y < tile.y1; ++y)
      for (int x = tile.x0 + 1; x < tile.x1; ++x) ++inside[page[static_cast<size_t>(y * kScreenWidth + x)]];
    ASSERT_EQ(inside.size(), 2u) << "a tile and a letter";
    const auto fill = inside.begin()->second > inside.rbegin()->second ? inside.begin() : std::prev(inside.end());
    const auto letter = fill == inside.begin() ? std::prev(inside.end()) : inside.begin();
    EXPECT_GE(palette_contrast(letter->first, fill->first), kLeastContrast)
        << "letter " << int{letter->first} << " on tile " << int{fill->first};
  }
}

// The third line of a unit's panel: its rating word in the rating's colour,
// or the routed word in colour 4, on the panel's fill.
TEST_F(DemoContrast, TheUnitPanelsQualityWordsReadOnThePanel) {
  struct Word {
    std::string text;
    uint16_t colour;
  };
  std::vector<Word> words;
  for (int m = 0; m < 4; ++m)
    words.push_back({std::string(ds_string_at(static_cast<uint16_t>(kBattleRatingWords + 2 * m))),
                     ds_u16(static_cast<uint16_t>(kRatingColours + 2 * m))});
  words.push_back({std::string(ds_text(kRoutedWord)), 4});
  for (const Word& w : words)
    EXPECT_GE(palette_contrast(ink_of(w.colour), kPanelFill), kLeastContrast)
        << w.text << " in colour " << w.colour << " (palette " << int{ink_of(w.colour)} << ")";
}

// Every text the screens draw in a fixed colour, with what stands behind it:
// the colours are the ones the drawing code sets, the backgrounds the fills
// it draws them on. Ink goes through the colour sets, fills are palette
// indices as they stand.
TEST_F(DemoContrast, EveryFixedColourTextReadsOnWhatItIsDrawnOver) {
  // The talks' colours, private to their files: the leader's words, the
  // player's spoken replies, the notices and the closing prompt.
  constexpr uint16_t kLeaderWords = 15, kPlayerWords = 9, kTalksNotices = 0, kTalksPrompt = 4;
  // The caption's title and body.
  constexpr uint16_t kCaptionTitle = 1, kCaptionBody = 0;
  // A menu's items in the demo are all in colour 0; its title is drawn in the
  // items' colour with the low four bits turned over, and a highlighted item
  // in colour 15.
  constexpr uint16_t kMenuItems = 0, kMenuTitle = kMenuItems ^ 15, kHighlighted = 15;
  struct Row {
    const char* screen;
    const char* text;
    uint16_t colour;
    uint8_t background;
  };
  const Row rows[] = {
      {"map", "END TURN and the year", 15, kPanelFill},
      {"message box", "text", 0, kPanelFill},
      {"message box", "PRESS A KEY", 15, kPanelFill},
      {"panels", "title", 15, kPanelFill},
      {"panels", "lines", 0, kPanelFill},
      {"reports and pick lists", "headings and rows", 0, kPanelFill},
      {"pick lists", "title bar", 15, kPanelFill},
      {"menus", "items", kMenuItems, kPanelFill},
      {"menus", "title", kMenuTitle, kPanelFill},
      {"menus", "highlighted item", kHighlighted, kPanelFill},
      {"menus", "disabled item and cleared title", kDisabledColour, kPanelFill},
      {"difficulty menus", "level names", 15, kPanelFill},
      {"captions", "title", kCaptionTitle, kPanelFill},
      {"captions", "body", kCaptionBody, kPanelFill},
      {"text box", "text", 0, kPanelFill},
      {"text box", "PRESS A KEY", 15, kPanelFill},
      {"unit panel", "name and men", 15, kPanelFill},
      {"unit panel", "routed", 4, kPanelFill},
      {"commander panel", "text", 15, kPanelFill},
      {"land battle", "pause buttons", 15, kPanelFill},
      {"land battle", "report", 0, kPanelFill},
      {"naval battle", "status bar", 0, kPanelFill},
      {"talks", "leader's words", kLeaderWords, kPanelFill},
      {"talks", "player's replies", kPlayerWords, kPanelFill},
      {"talks", "notices", kTalksNotices, kPanelFill},
      {"talks", "PRESS A KEY", kTalksPrompt, kPanelFill},
      {"race", "status labels", 15, kPanelFill},
  };
  for (const Row& r : rows)
    EXPECT_GE(palette_contrast(ink_of(r.colour), r.background), kLeastContrast)
        << r.screen << ": " << r.text << " in colour " << r.colour << " (palette " << int{ink_of(r.colour)}
        << ") on palette " << int{r.background};
}

// Each card's lines are in its team's colour on the card's grey (26, the
// panels' fill).
TEST_F(DemoContrast, TheRaceCardsTeamColoursReadOnTheCard) {
  const char* teams[] = {"first rival", "second rival", "third rival", "player"};
  for (int team = 0; team < 4; ++team) {
    const uint16_t colour = ds_u16(static_cast<uint16_t>(kTeamColours + 2 * team));
    EXPECT_GE(palette_contrast(ink_of(colour), kPanelFill), kLeastContrast)
        << teams[team] << "'s card in colour " << colour << " (palette " << int{ink_of(colour)} << ")";
  }
}

// The map's labels stand on the drawn map: each label's colour against every
// colour the map picture shows around it. Province labels can stand on any
// province's land and on the Roman fill; the sea's labels on the sea; the
// unknown land's name on its grey.
TEST_F(DemoContrast, TheMapsLabelsReadOnEveryFillTheyCanStandOn) {
  draw_strategic_map();
  // The map picture's colours at a province's seed, at a sea position's
  // label and at the unknown land's name, read from the drawn picture.
  std::set<uint8_t> lands;
  for (int p = 0; p < kProvinceCount; ++p) {
    const uint16_t x = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p));
    const uint16_t y = ds_u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2));
    if (x < kScreenWidth && y < kScreenHeight) lands.insert(map_picture[y * kScreenWidth + x]);
  }
  lands.insert(kRomanColour);
  ASSERT_GE(lands.size(), 2u);
  // The label inks as the demo's map picture (the pictures' colour set) has
  // them: black on land, light cyan on the sea, light grey for the unknown
  // land on dark grey.
  constexpr uint8_t kProvinceLabel = 0, kSeaLabel = 11, kUnknownLabel = 7, kSea = 1, kUnknown = 8;
  auto map_ink = [](uint8_t colour) { return colour_remap(gamedata::kDemoPictureSet, colour); };
  for (uint8_t land : lands)
    EXPECT_GE(palette_contrast(map_ink(kProvinceLabel), land), kLeastContrast) << "province label on " << int{land};
  EXPECT_GE(palette_contrast(map_ink(kSeaLabel), map_ink(kSea)), kLeastContrast) << "sea label";
  EXPECT_GE(palette_contrast(map_ink(kUnknownLabel), map_ink(kUnknown)), kLeastContrast) << "TERRA INCOGNITA";
}

// A menu's item markers and a box's inner lines are drawn in the grey line
// colour on the panels' fill: they mark where a choice stands, so they must
// read as well as the choice's text.
TEST_F(DemoContrast, TheMenusMarkersAndLinesStandOutOnThePanel) {
  EXPECT_GE(palette_contrast(kGreyLine, kPanelFill), kLeastContrast);
}

}  // namespace

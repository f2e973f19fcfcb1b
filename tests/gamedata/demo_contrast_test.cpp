// The demo's coloured letters read against what stands behind them: the map
// markers' letters on their tiles and the unit panel's quality words on the
// panel's grey, each at least 3:1 in the WCAG contrast ratio of the colours
// the window shows (the 6-bit palette widened to 8 bits).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battles/land_battle_tables.h"
#include "engine/boxes.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"
#include "support/demo_world_fixture.h"
#include "support/panel_frame.h"
#include "world/strategic_map.h"

namespace {

constexpr double kLeastContrast = 3.0;

// WCAG relative luminance of a palette entry as the window shows it.
double luminance(uint8_t index) {
  auto channel = [index](int c) {
    const int v6 = vga_palette[index][c] & 63;
    const double v = ((v6 << 2) | (v6 >> 4)) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(0) + 0.7152 * channel(1) + 0.0722 * channel(2);
}

double contrast(uint8_t a, uint8_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    EXPECT_GE(contrast(letter->first, fill->first), kLeastContrast)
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
    EXPECT_GE(contrast(ink_of(w.colour), kPanelFill), kLeastContrast)
        << w.text << " in colour " << w.colour << " (palette " << int{ink_of(w.colour)} << ")";
}

}  // namespace

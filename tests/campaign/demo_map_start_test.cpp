// The demo map as a new game first shows it: every position's label reads
// whole, and each keeps a patch of its own area in sight, clear of the
// markers and the labels, where a player can click it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "gamedata/colour_sets.h"
#include "gamedata/demo/map_icons.h"
#include "gamedata/demo/map_picture.h"
#include "gamedata/demo/world_layout.h"
#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"
#include "world/strategic_map.h"

namespace {

using gamedata::kWorldPositionsLayout;
using gamedata::MapGeometry;

// A clear square this wide: aimed at its middle, a click may stray two
// pixels either way and still land on it, and it is as tall as the labels'
// letters, so it shows as land beside them.
constexpr int kClickSquare = 5;

struct Box {
  int x0, y0, x1, y1;  // inclusive
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// Where the markers of the new game's records stand: a square tile of the
// generator's icon size about the anchor of each fleet the map shows (the
// first six), each legion (Rome's garrison has none) and each horde (the
// first eleven; the last three are the enemy fleets' crews).
std::vector<Box> start_markers(const MapGeometry& g) {
  constexpr int kFleetsShown = 6, kHordesShown = 11;
  std::vector<int> at;
  for (int f = 0; f < kFleetsShown; ++f)
    if (!Fleet(f).is_free()) at.push_back(Fleet(f).position());
  for (int k = 0; k < kLegionCount; ++k)
    if (!Army(k).is_free()) at.push_back(Army(k).position());
  for (int h = 0; h < kHordesShown; ++h)
    if (!Horde(h).is_empty()) at.push_back(Horde(h).position());
  std::vector<Box> boxes;
  for (int p : at) {
    if (p < 0 || p >= gamedata::kWorldPositions) continue;
    const gamedata::GridPoint a = g.anchor[static_cast<size_t>(p)];
    constexpr int r = gamedata::kMapIconHalf;
    boxes.push_back({a.x - r, a.y - r, a.x + r, a.y + r});
  }
  return boxes;
}

// The block the generator's two letters take: 3 x 5 glyphs 4 pixels apart.
Box label_box(const MapGeometry& g, int p) {
  const gamedata::GridPoint at = g.label[static_cast<size_t>(p)];
  return {at.x, at.y, at.x + 6, at.y + 4};
}

// The ink of one position's label alone, as the generator writes it.
std::vector<bool> label_ink(const MapGeometry& g, int p) {
  gamedata::Picture blank(kScreenWidth, kScreenHeight, 5);
  const gamedata::GridPoint at = g.label[static_cast<size_t>(p)];
  blank.label(at.x, at.y, kWorldPositionsLayout[static_cast<size_t>(p)].label, 0);
  std::vector<bool> ink(kPageSize);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ink[static_cast<size_t>(y * kScreenWidth + x)] = blank.pixel(x, y) != 5;
  return ink;
}

TEST(DemoMapAtTheStart, EveryPositionShowsItsLabelAndAPatchToClick) {
  testing_support::install_demo_world("demo_map_start");
  testing_support::Harness h;
  draw_strategic_map();  // the campaign's first screen, before any input
  testing_support::save_screen_png("demo_map_start");

  const MapGeometry g = gamedata::world_geometry();
  const gamedata::Picture picture = gamedata::world_map_picture(g);
  const std::vector<Box> markers = start_markers(g);
  ASSERT_FALSE(markers.empty());
  std::vector<Box> labels;
  for (int p = 0; p < gamedata::kWorldPositions; ++p) labels.push_back(label_box(g, p));
  auto covered = [&markers, &labels](int x, int y) {
    for (const Box& b : markers)
      if (b.contains(x, y)) return true;
    for (const Box& b : labels)
      if (b.contains(x, y)) return true;
    return false;
  };

  for (int p = 0; p < gamedata::kWorldPositions; ++p) {
    const std::string name = kWorldPositionsLayout[static_cast<size_t>(p)].name;
    // The label: on the position's own area, no marker on or beside it, and
    // every pixel of its ink on the screen as the picture has it.
    const Box label = label_box(g, p), margin{label.x0 - 1, label.y0 - 1, label.x1 + 1, label.y1 + 1};
    for (const Box& m : markers) EXPECT_FALSE(m.meets(margin)) << name << "'s label lies under a marker";
    int ink_pixels = 0, ink_shown = 0, off_area = 0;
    const std::vector<bool> ink = label_ink(g, p);
    for (int y = label.y0; y <= label.y1; ++y)
      for (int x = label.x0; x <= label.x1; ++x) {
        off_area += map_position_at(x, static_cast<uint32_t>(y)) != p;
        if (!ink[static_cast<size_t>(y * kScreenWidth + x)]) continue;
        ++ink_pixels;
        ink_shown +=
            vga_screen[y * kScreenWidth + x] == gamedata::demo_colour_index(picture.colour_set, picture.pixel(x, y));
      }
    EXPECT_EQ(off_area, 0) << name << "'s label strays off its area";
    EXPECT_GT(ink_pixels, 0) << name;
    EXPECT_EQ(ink_shown, ink_pixels) << name << "'s label is not drawn whole";

    // The patch: pixels of the position's own colour in the picture (the
    // gap between the label's letters has it), on its hit-test area, clear
    // of every marker and label, and on the screen in that colour or the
    // Roman one; a square of them at the least.
    std::vector<bool> clear(kPageSize);
    int clear_pixels = 0;
    const uint8_t land = picture.pixel(label.x0 + 3, label.y0);
    const uint8_t shown = p < kProvinceCount && Province(p).is_roman()
                              ? kRomanColour
                              : gamedata::demo_colour_index(picture.colour_set, land);
    for (int y = 0; y < gamedata::kMapAreaHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool ok = picture.pixel(x, y) == land && map_position_at(x, static_cast<uint32_t>(y)) == p &&
                        !covered(x, y) && vga_screen[y * kScreenWidth + x] == shown;
        clear[static_cast<size_t>(y * kScreenWidth + x)] = ok;
        clear_pixels += ok;
      }
    bool square = false;
    for (int y = 0; y + kClickSquare <= gamedata::kMapAreaHeight && !square; ++y)
      for (int x = 0; x + kClickSquare <= kScreenWidth && !square; ++x) {
        bool all = true;
        for (int dy = 0; dy < kClickSquare && all; ++dy)
          for (int dx = 0; dx < kClickSquare && all; ++dx)
            all = clear[static_cast<size_t>((y + dy) * kScreenWidth + x + dx)];
        square = all;
      }
    EXPECT_TRUE(square) << name << " shows no " << kClickSquare << " x " << kClickSquare
                        << " patch clear of the markers (" << clear_pixels << " clear pixels)";
  }
  testing_support::release_demo_world();
}

}  // namespace

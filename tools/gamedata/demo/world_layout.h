// The demo world's map: one grid of cells, each naming the map position it
// belongs to. The picture, the hit-test rows, the fill seeds, the icon anchors,
// the neighbours and the distances to Rome are all derived from it, so they
// cannot disagree.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gamedata {

constexpr int kGridColumns = 32;
constexpr int kGridRows = 22;
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 8;
constexpr int kMapAreaHeight = kGridRows * kCellHeight;  // rows below hold the buttons

constexpr int kWorldProvinces = 27;
constexpr int kWorldPositions = 37;
constexpr uint8_t kNoPosition = 255;
constexpr uint8_t kNoticeArea = 254;

struct GridPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// One map position of the layout.
struct PositionLayout {
  char key;            // its character in the grid
  const char* name;    // name_table text
  const char* label;   // two letters drawn on the picture
};
extern const std::array<PositionLayout, kWorldPositions> kWorldPositionsLayout;
// The grid, kGridRows strings of kGridColumns characters: a position's key,
// '!' for the unknown lands that answer with a notice, '.' for nothing.
extern const std::array<std::string_view, kGridRows> kWorldGrid;

// Everything the map tables derive from the grid.
struct MapGeometry {
  // Hit-test value of every screen pixel (row-major, 320 x 200).
  std::vector<uint8_t> value;
  std::array<GridPoint, kWorldPositions> anchor;  // icon anchors
  std::array<GridPoint, kWorldPositions> label;   // top-left of the label
  std::array<GridPoint, kWorldProvinces> seed;    // fill seeds
  std::array<std::vector<uint8_t>, kWorldPositions> neighbours;  // seas first, each part ascending
  std::array<uint8_t, kWorldPositions> distance_home;  // steps to Rome
  uint8_t at(int x, int y) const { return value[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)]; }
};

// Derives the geometry; throws when the grid is malformed (a key missing, a
// position in two pieces, more than 8 neighbours, a position cut off from Rome,
// a position with no cell for an anchor below the orders' prompt).
MapGeometry world_geometry();

}  // namespace gamedata

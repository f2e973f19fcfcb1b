#include "gamedata/demo/world_layout.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "gamedata/demo/map_icons.h"
#include "gamedata/font_builder.h"
#include "world/campaign_state.h"

namespace gamedata {

// Position 0 is Rome, 1..26 the other provinces, 27..36 the seas.
const std::array<PositionLayout, kWorldPositions> kWorldPositionsLayout = {{
    {'R', "Roma", "RO"},
    {'a', "Britannia", "BR"},
    {'b', "Belgica", "BE"},
    {'c', "Germania", "GE"},
    {'d', "Gallia", "GA"},
    {'e', "Raetia", "RA"},
    {'f', "Noricum", "NO"},
    {'g', "Sarmatia", "SA"},
    {'h', "Scythia", "SC"},
    {'i', "Lusitania", "LU"},
    {'j', "Hispania", "HI"},
    {'k', "Baleares", "BA"},
    {'l', "Cisalpina", "CI"},
    {'m', "Etruria", "ET"},
    {'n', "Pannonia", "PA"},
    {'o', "Macedonia", "MA"},
    {'p', "Thracia", "TH"},
    {'q', "Corsica", "CO"},
    {'r', "Sardinia", "SD"},
    {'s', "Sicilia", "SI"},
    {'t', "Achaea", "AC"},
    {'u', "Asia", "AS"},
    {'v', "Mauretania", "MU"},
    {'w', "Numidia", "NU"},
    {'x', "Africa", "AF"},
    {'y', "Cyrenaica", "CY"},
    {'z', "Aegyptus", "AE"},
    {'0', "Oceanus", "OC"},
    {'1', "Mare Balearicum", "MB"},
    {'2', "Mare Ligusticum", "ML"},
    {'3', "Mare Tyrrhenum", "MT"},
    {'4', "Mare Africum", "MF"},
    {'5', "Mare Hadriaticum", "MH"},
    {'6', "Mare Ionium", "MI"},
    {'7', "Mare Aegaeum", "MG"},
    {'8', "Mare Libycum", "MY"},
    {'9', "Mare Orientale", "MO"},
}};

// The top rows are unknown lands: the move and fleet orders' prompt stands
// there (see anchor_clear_of_prompt). A position's label takes its first
// cell and its markers another, so a province holding a marker at the start
// needs a third cell to show land beside them: the Baleares, where a horde
// raids, are two by two.
const std::array<std::string_view, kGridRows> kWorldGrid = {{
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    "0000aaa!!!!!!!!!!!!!!!!!!!!!!!!!",
    "0000aaa0bbbbbcccccccc!!!!!!!!!!!",
    "00000000bbbbbccccccccgggggghhhhh",
    "0dddddddddddddddeeeeegggggghhhhh",
    "0ddddddddddddddeeeeeffffffghhhhh",
    "0iiiijjjjjddddllllllffffnnnnhhhh",
    "0iiiijjjjjjj22llllll5nnnnnnppppp",
    "0iiiijjjjjjj22222mmm55nnnnppppp!",
    "0iiiijjjjjjj2qq22mmmm55oooopppuu",
    "00iijjjjjj11qq22RRmm55ooooo77uuu",
    "00000000111111333RRR655tttt777uu",
    "00000011111113r3333R66tttt7777uu",
    "0000001kk11113r33333s666t77777uu",
    "0000001kk1111333333ss66667777999",
    "00000vv11144444444sss66688889999",
    "000vvvvwww44444444444xx888888999",
    "000vvvvvwwwwwxxxxxxxxxxxyyyyzzzz",
    "000vvvvvwwwwwxxxxxxxxxxyyyyyzzzz",
}};

namespace {

uint8_t cell_value(char key) {
  if (key == '!') return kNoticeArea;
  for (int p = 0; p < kWorldPositions; ++p)
    if (kWorldPositionsLayout[static_cast<size_t>(p)].key == key) return static_cast<uint8_t>(p);
  return kNoPosition;
}

void fail(const std::string& what) { throw std::logic_error("demo map: " + what); }

// The move and fleet orders draw their prompt over the top of the map, rows
// 0 .. g + 2h + 12 of the text font, and then their markers about the
// targets' anchors, a boarding marker 4 rows higher than the others. An
// anchor in the middle of a cell of this row keeps them all below the prompt.
bool anchor_clear_of_prompt(int row) {
  static const int prompt_bottom = [] {
    const FontDesign font = demo_text_font();
    return font.line_gap + 2 * font.height + 12;
  }();
  constexpr int kBoardingMarkerRise = 4;
  return row * kCellHeight + kCellHeight / 2 - kMapIconHalf - kBoardingMarkerRise > prompt_bottom;
}

}  // namespace

MapGeometry world_geometry() {
  uint8_t grid[kGridRows][kGridColumns];
  for (int r = 0; r < kGridRows; ++r) {
    if (kWorldGrid[static_cast<size_t>(r)].size() != kGridColumns) fail("row " + std::to_string(r) + " has a bad length");
    for (int c = 0; c < kGridColumns; ++c) grid[r][c] = cell_value(kWorldGrid[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  }

  MapGeometry g;
  g.value.assign(320 * 200, kNoPosition);
  for (int y = 0; y < kMapAreaHeight; ++y)
    for (int x = 0; x < 320; ++x) g.value[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)] = grid[y / kCellHeight][x / kCellWidth];

  for (int p = 0; p < kWorldPositions; ++p) {
    std::vector<std::pair<int, int>> cells;  // (column, row), row-major order
    for (int r = 0; r < kGridRows; ++r)
      for (int c = 0; c < kGridColumns; ++c)
        if (grid[r][c] == p) cells.emplace_back(c, r);
    if (cells.empty()) fail(std::string("no cell for ") + kWorldPositionsLayout[static_cast<size_t>(p)].key);

    // One piece: every cell reachable from the first through the position's own cells.
    std::vector<std::pair<int, int>> reach{cells.front()};
    for (size_t i = 0; i < reach.size(); ++i) {
      auto [c, r] = reach[i];
      const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& s : step) {
        int nc = c + s[0], nr = r + s[1];
        if (nc < 0 || nr < 0 || nc >= kGridColumns || nr >= kGridRows || grid[nr][nc] != p) continue;
        if (std::find(reach.begin(), reach.end(), std::make_pair(nc, nr)) == reach.end()) reach.emplace_back(nc, nr);
      }
    }
    if (reach.size() != cells.size()) fail(std::string("position in pieces: ") + kWorldPositionsLayout[static_cast<size_t>(p)].key);

    // The label (and a province's seed) in the first cell; the anchor in the
    // cell nearest the middle, another cell than the label's where there is
    // one, and clear of the orders' prompt.
    auto [lc, lr] = cells.front();
    g.label[static_cast<size_t>(p)] = {static_cast<int16_t>(lc * kCellWidth + 2), static_cast<int16_t>(lr * kCellHeight + 2)};
    if (p < kWorldProvinces)
      g.seed[static_cast<size_t>(p)] = {static_cast<int16_t>(lc * kCellWidth + 1), static_cast<int16_t>(lr * kCellHeight + 1)};
    double mc = 0, mr = 0;
    for (auto [c, r] : cells) mc += c, mr += r;
    mc /= static_cast<double>(cells.size());
    mr /= static_cast<double>(cells.size());
    size_t best = 0;
    double best_d = 1e9;
    bool found = false;
    for (size_t i = cells.size() > 1 ? 1 : 0; i < cells.size(); ++i) {
      if (!anchor_clear_of_prompt(cells[i].second)) continue;
      double d = (cells[i].first - mc) * (cells[i].first - mc) + (cells[i].second - mr) * (cells[i].second - mr);
      if (d < best_d) best_d = d, best = i, found = true;
    }
    if (!found)
      fail(std::string("no anchor clear of the orders' prompt: ") + kWorldPositionsLayout[static_cast<size_t>(p)].key);
    g.anchor[static_cast<size_t>(p)] = {static_cast<int16_t>(cells[best].first * kCellWidth + kCellWidth / 2),
                                        static_cast<int16_t>(cells[best].second * kCellHeight + kCellHeight / 2)};
  }

  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) {
      uint8_t a = grid[r][c];
      const uint8_t others[2] = {c + 1 < kGridColumns ? grid[r][c + 1] : kNoPosition,
                                 r + 1 < kGridRows ? grid[r + 1][c] : kNoPosition};
      for (uint8_t b : others) {
        if (a == b || a >= kWorldPositions || b >= kWorldPositions) continue;
        auto& na = g.neighbours[a];
        auto& nb = g.neighbours[b];
        if (std::find(na.begin(), na.end(), b) == na.end()) na.push_back(b);
        if (std::find(nb.begin(), nb.end(), a) == nb.end()) nb.push_back(a);
      }
    }
  for (int p = 0; p < kWorldPositions; ++p) {
    auto& n = g.neighbours[static_cast<size_t>(p)];
    // A coastal province names its sea first: that sea is its port.
    std::sort(n.begin(), n.end(), [](uint8_t a, uint8_t b) {
      const bool sea_a = a >= kFirstSeaPosition, sea_b = b >= kFirstSeaPosition;
      return sea_a != sea_b ? sea_a : a < b;
    });
    if (n.size() > 8) fail(std::string("more than 8 neighbours: ") + kWorldPositionsLayout[static_cast<size_t>(p)].key);
  }

  g.distance_home.fill(kNoPosition);
  g.distance_home[0] = 0;
  std::deque<int> queue{0};
  while (!queue.empty()) {
    int p = queue.front();
    queue.pop_front();
    for (uint8_t n : g.neighbours[static_cast<size_t>(p)])
      if (g.distance_home[n] == kNoPosition) {
        g.distance_home[n] = static_cast<uint8_t>(g.distance_home[static_cast<size_t>(p)] + 1);
        queue.push_back(n);
      }
  }
  for (int p = 0; p < kWorldPositions; ++p)
    if (g.distance_home[static_cast<size_t>(p)] == kNoPosition)
      fail(std::string("cut off from Rome: ") + kWorldPositionsLayout[static_cast<size_t>(p)].key);
  return g;
}

}  // namespace gamedata

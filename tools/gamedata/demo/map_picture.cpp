/*
 * Builds, from one MapGeometry, both the demo's world map picture and the image tables that
 * describe the same map. world_map_picture colours each pixel by the value g.at returns, draws a
 * dark line where a pixel's right or lower neighbour differs, and then adds the position labels.
 * write_map_tables stores each hit-test row as run-length pairs from map_row_runs, keeping
 * identical rows once. It then writes the fill seeds, anchors, padded neighbour lists, sea
 * distances, button rectangles and texts. Because every table is read from the same geometry as
 * the picture, the two stay consistent.
 */
#include "gamedata/demo/map_picture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "world/campaign_state.h"
#include "world/strategic_map.h"

namespace gamedata {

namespace {

constexpr uint8_t kSeaColour = 1;
constexpr uint8_t kNoticeColour = 8;
constexpr uint8_t kStripColour = 7;
constexpr uint8_t kBorderColour = 0;
// Land colours by province; never the Roman colour 9, nor the horde marker's
// brown 6, on which the black labels would read less well than on light red.
constexpr uint8_t kLandColours[] = {2, 12, 10, 14};

// The strip test comes first, so rows at or below kMapAreaHeight take the strip colour whatever
// value they hold. The notice test precedes the sea test, so the notice area keeps its colour.
// Provinces cycle through the four land colours by value % 4; for example, province 5 gets
// kLandColours[1] = 12.
uint8_t colour_of(uint8_t value, int y) {
  if (y >= kMapAreaHeight) return kStripColour;
  if (value == kNoticeArea) return kNoticeColour;
  if (value >= kWorldProvinces) return kSeaColour;
  return kLandColours[value % 4];
}

}  // namespace

Picture world_map_picture(const MapGeometry& g) {
  Picture p(320, 200, 0);
  p.transparent = 5;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t v = g.at(x, y);
      // Only the right and lower neighbours are compared, so each change of value gives a line one
      // pixel wide. The bounds checks keep the last column and the last map row from reading
      // outside the map, and the strip gets no border.
      bool border = y < kMapAreaHeight && ((x + 1 < 320 && g.at(x + 1, y) != v) ||
                                           (y + 1 < kMapAreaHeight && g.at(x, y + 1) != v));
      p.set(x, y, border ? kBorderColour : colour_of(v, y));
    }
  for (int pos = 0; pos < kWorldPositions; ++pos) {
    GridPoint at = g.label[static_cast<size_t>(pos)];
    // Province labels are black (0); labels of the sea positions, pos >= kWorldProvinces, use
    // colour 11.
    p.label(at.x, at.y, kWorldPositionsLayout[static_cast<size_t>(pos)].label, pos < kWorldProvinces ? 0 : 11);
  }
  p.label(4, 2, "TERRA INCOGNITA", 7);
  return p;
}

// Every run is at least one pixel long, and the lengths of a row add up to 320. A row of one value
// gives {v,255},{v,65}, because a length must fit in one byte.
Bytes map_row_runs(const MapGeometry& g, int y) {
  Bytes runs;
  int x = 0;
  while (x < 320) {
    uint8_t v = g.at(x, y);
    int end = x;
    while (end < 320 && g.at(end, y) == v && end - x < 255) ++end;
    runs.push_back(v);
    runs.push_back(static_cast<uint8_t>(end - x));
    x = end;
  }
  return runs;
}

void write_map_tables(ImageBuilder& image, const MapGeometry& g) {
  std::vector<std::pair<Bytes, uint16_t>> shared;
  for (int y = 0; y < kMapRowCount; ++y) {
    Bytes runs = map_row_runs(g, y);
    // Linear search over the distinct run lists seen so far. A row equal to an earlier one reuses
    // that row's offset, so several row slots can point at the same bytes.
    auto it = std::find_if(shared.begin(), shared.end(), [&runs](const auto& s) { return s.first == runs; });
    if (it == shared.end()) {
      uint16_t off = image.alloc(runs.size());
      image.bytes(off, runs);
      shared.emplace_back(runs, off);
      // The iterator must be reset after emplace_back, since the old end() no longer names the new
      // entry.
      it = shared.end() - 1;
    }
    // Each row has a two-byte slot holding the offset of its run list.
    image.u16(static_cast<uint16_t>(kMapRows + 2 * y), it->second);
  }
  for (int p = 0; p < kWorldProvinces; ++p) {
    // Four bytes per province: the seed's x, then its y.
    image.u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p), static_cast<uint16_t>(g.seed[static_cast<size_t>(p)].x));
    image.u16(static_cast<uint16_t>(kProvinceFillSeeds + 4 * p + 2), static_cast<uint16_t>(g.seed[static_cast<size_t>(p)].y));
  }
  for (int p = 0; p < kWorldPositions; ++p) {
    image.i16(static_cast<uint16_t>(kMapAnchors + 4 * p), g.anchor[static_cast<size_t>(p)].x);
    image.i16(static_cast<uint16_t>(kMapAnchors + 4 * p + 2), g.anchor[static_cast<size_t>(p)].y);
    const auto& n = g.neighbours[static_cast<size_t>(p)];
    // Lists shorter than kNeighbourSlots are padded with kNone; neighbours beyond that count are
    // not written.
    for (size_t i = 0; i < kNeighbourSlots; ++i)
      image.u8(static_cast<uint16_t>(kNeighbours + kNeighbourSlots * p + i), i < n.size() ? n[i] : kNone);
  }
  // The distance table starts at the first sea position, so sea s goes to byte s -
  // kWorldProvinces.
  for (int s = kWorldProvinces; s < kWorldPositions; ++s)
    image.u8(static_cast<uint16_t>(kSeaDistanceHome + s - kWorldProvinces), g.distance_home[static_cast<size_t>(s)]);
  auto rect = [&image](uint16_t off, Rect r) {
    image.i16(off, r.x0);
    image.i16(static_cast<uint16_t>(off + 2), r.y0);
    image.i16(static_cast<uint16_t>(off + 4), r.x1);
    image.i16(static_cast<uint16_t>(off + 6), r.y1);
  };
  rect(kEndTurnButton, kDemoEndTurnButton);
  rect(kMenuButton, kDemoMenuButton);
  image.text(kEndTurnLabel, "END TURN");
  image.u16(kMapNoticePtr, image.alloc_text("No Roman has mapped these lands."));
}

}  // namespace gamedata

/*
 * Finds click points and neighbour links on the demo map. point_of scans the map area for the
 * pixels that belong to a position and returns the middle one in scan order. is_neighbour checks
 * every neighbour slot of a position.
 */
#include "support/map_points.h"

#include <vector>

#include "gamedata/demo/world_layout.h"
#include "world/campaign_state.h"

namespace testing_support {

MapPoint point_of(int position) {
  // The geometry is built once and shared by every later call.
  static const gamedata::MapGeometry geometry = gamedata::world_geometry();
  std::vector<MapPoint> inside;
  for (int y = 0; y < gamedata::kMapAreaHeight; ++y)
    for (int x = 0; x < 312; ++x)
      if (geometry.at(x, y) == position) inside.push_back({x, y});
  // The middle pixel in row-major order lies inside the area, but it need not be its centre.
  return inside.empty() ? MapPoint{0, 0} : inside[inside.size() / 2];
}

bool is_neighbour(int from, int to) {
  for (int i = 0; i < kNeighbourSlots; ++i)
    if (neighbour(from, i) == to) return true;
  return false;
}

}  // namespace testing_support

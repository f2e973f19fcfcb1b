#include "support/map_points.h"

#include <vector>

#include "gamedata/demo/world_layout.h"

namespace testing_support {

MapPoint point_of(int position) {
  static const gamedata::MapGeometry geometry = gamedata::world_geometry();
  std::vector<MapPoint> inside;
  for (int y = 0; y < gamedata::kMapAreaHeight; ++y)
    for (int x = 0; x < 312; ++x)
      if (geometry.at(x, y) == position) inside.push_back({x, y});
  return inside.empty() ? MapPoint{0, 0} : inside[inside.size() / 2];
}

}  // namespace testing_support

// Screen points on the demo world's map, for tests that click on positions.
#pragma once

namespace testing_support {

struct MapPoint {
  int x, y;
};

// A point in the middle of a map position's area, clear of the buttons;
// (0, 0) for a position the map does not show.
MapPoint point_of(int position);

// True when `to` is one of the neighbour entries of `from` in the image.
bool is_neighbour(int from, int to);

}  // namespace testing_support

#include "gamedata/demo/map_icons.h"

namespace gamedata {

namespace {

// A 9 x 9 tile with a dark edge and a letter, its hot spot in the middle.
Picture icon(uint8_t fill, const char* letter, uint8_t ink) {
  constexpr int kSide = 2 * kMapIconHalf + 1;
  Picture p(kSide, kSide, fill);
  p.transparent = 5;
  p.frame_rect(0, 0, kSide - 1, kSide - 1, 0);
  p.label(3, 2, letter, ink);
  p.hot_x = kMapIconHalf;
  p.hot_y = kMapIconHalf;
  return p;
}

}  // namespace

void add_map_icons(SpriteBankBuilder& init) {
  struct Design {
    uint8_t fill;
    const char* letter;
    uint8_t ink;
  };
  // Frame 1 province marker, 2 legion, 3 move marker, 4 legion at sea, 5 horde,
  // 6 player fleet, 7 destination, 8 enemy fleet and horde at sea. White
  // letters on the dark tiles, black ones on the light yellow and magenta,
  // where white would hardly show.
  const Design designs[] = {{2, "P", 15}, {4, "L", 15},  {14, "M", 0}, {12, "L", 15},
                            {6, "H", 15}, {1, "F", 15}, {13, "D", 0}, {0, "E", 15}};
  for (const Design& d : designs) init.add_frame(icon(d.fill, d.letter, d.ink));
}

}  // namespace gamedata

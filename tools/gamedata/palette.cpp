#include "gamedata/palette.h"

#include <algorithm>

namespace gamedata {

Bytes demo_palette() {
  // The sixteen basic colours; entry 8, the boxes' inner lines and the menus'
  // item markers, is a grey dark enough to stand out on the panels' fill (the
  // pictures take the grey ramp's lighter entry 21 for their dark grey).
  static const uint8_t basic[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {12, 12, 12}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  Bytes pal;
  pal.reserve(768);
  for (auto& c : basic) pal.insert(pal.end(), c, c + 3);
  for (int i = 0; i < 16; ++i) {
    auto g = static_cast<uint8_t>(i * 63 / 15);
    pal.insert(pal.end(), {g, g, g});
  }
  // Entry 17 is the chariot race's track, which the race fills with it: sand
  // rather than the next-to-black grey of the ramp.
  const uint8_t sand[3] = {46, 37, 22};
  std::copy(sand, sand + 3, pal.begin() + 17 * 3);
  // Entry 26 is the panels' fill: a mid grey, on which both the black and the
  // white texts the boxes carry read.
  const uint8_t panel[3] = {31, 31, 31};
  std::copy(panel, panel + 3, pal.begin() + 26 * 3);
  // Fourteen ramps of sixteen shades from dark to light.
  static const uint8_t hues[14][3] = {{63, 0, 0},  {63, 32, 0}, {63, 63, 0}, {32, 63, 0}, {0, 63, 0},
                                      {0, 63, 32}, {0, 63, 63}, {0, 32, 63}, {0, 0, 63},  {32, 0, 63},
                                      {63, 0, 63}, {63, 0, 32}, {48, 36, 24}, {36, 48, 60}};
  for (auto& h : hues)
    for (int i = 0; i < 16; ++i)
      for (int c = 0; c < 3; ++c) pal.push_back(static_cast<uint8_t>(h[c] * (i + 2) / 17));
  // Entry 116 is the province screen's background, which carries the screen's
  // title in black: a green light enough for black to read on, between the
  // ramp's sixth and seventh shades.
  const uint8_t title_ground[3] = {0, 28, 14};
  std::copy(title_ground, title_ground + 3, pal.begin() + 116 * 3);
  return pal;
}

}  // namespace gamedata

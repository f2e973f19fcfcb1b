// Builds 4-bit pictures: picture members (a 14-byte header, then the pixels,
// stored or with only the pixels LZSS-packed) and raw 64,000-byte pages.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"
#include "gamedata/archive_writer.h"
#include "gamedata/colour_sets.h"

namespace gamedata {

// A 4-bit picture being drawn; two pixels a byte, the even column high.
struct Picture {
  Picture() = default;
  // A blank picture (every pixel `fill`) of stride (width + 1) / 2.
  Picture(int width, int height, uint8_t fill = 0);

  int16_t width = 0;
  int16_t hot_x = 0;
  int16_t hot_y = 0;
  uint8_t stride = 0;
  uint8_t height = 0;
  uint8_t transparent = 0;
  uint8_t colour_set = kDemoPictureSet;
  Bytes pixels;  // stride * height bytes

  uint8_t pixel(int x, int y) const;
  // Pixels outside the picture are ignored.
  void set(int x, int y, uint8_t colour);
  void fill_rect(int x0, int y0, int x1, int y1, uint8_t colour);  // inclusive
  void frame_rect(int x0, int y0, int x1, int y1, uint8_t colour);
  void fill_circle(int cx, int cy, int r, uint8_t colour);
  // Text in a 3 x 5 block font (A-Z, 0-9, space and . - _ :), each dot a
  // scale x scale square; lower case is drawn as upper case.
  void label(int x, int y, std::string_view text, uint8_t colour, int scale = 1);
};

// A sprite frame to draw on: every pixel the transparent colour `clear`, the
// hot spot at (hot_x, hot_y).
Picture sprite_picture(int width, int height, uint8_t clear, int hot_x, int hot_y);

// The five rows of the 3 x 5 block glyph of `ch` (bit 2 the left column), or
// none; lower case gives the capital.
const uint8_t* block_glyph(char ch);

// A picture from rows of characters; `colours` maps a character to its
// colour, characters not listed are the transparent colour.
Picture picture_from_art(const std::vector<std::string>& rows, const std::vector<std::pair<char, uint8_t>>& colours,
                         uint8_t transparent);

// The 14-byte header (bytes 10..13 zero).
Bytes picture_header(const Picture& picture);
// Header and pixels as one stored member.
Bytes picture_member(const Picture& picture);
// Adds a picture member; packed pictures keep the header plain and pack the
// pixels without a length field.
void add_picture(ArchiveBuilder& archive, std::string_view name, const Picture& picture, bool packed);

// A raw page of 320 x 200 palette indices: colour bands with a frame and a
// label, so a person can tell it on the screen.
Bytes raw_picture(std::string_view label, uint8_t base_colour);

}  // namespace gamedata

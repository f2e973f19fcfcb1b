/*
 * Builds 4-bit pictures, two pixels a byte with the left pixel in the high nibble, draws on them
 * with clipped shapes and a 3 x 5 block font, and serialises them as a 14-byte header followed by
 * the pixels, raw or LZSS-packed. raw_picture instead widens a drawing to one byte per pixel.
 */
#include "gamedata/picture_builder.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/lzss_encoder.h"

namespace gamedata {

namespace {

// 3 x 5 glyphs, one row per entry, bit 2 the left column.
struct Glyph {
  char ch;
  uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {'_', {0, 0, 0, 0, 7}}, {':', {0, 2, 0, 2, 0}},
    {' ', {0, 0, 0, 0, 0}}};

// Lower-case letters fold to capitals; any other character missing from the table gives null.
const Glyph* find_glyph(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  for (const Glyph& g : kGlyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

const uint8_t* block_glyph(char ch) {
  const Glyph* g = find_glyph(ch);
  return g ? g->rows : nullptr;
}

Picture::Picture(int w, int h, uint8_t fill) {
  // A width of up to 510 keeps the rounded-up stride within a byte. The fill colour goes into both
  // nibbles, so fill 3 makes every byte 0x33.
  if (w < 0 || w > 510 || h < 0 || h > 255) throw std::logic_error("picture size out of range");
  width = static_cast<int16_t>(w);
  stride = static_cast<uint8_t>((w + 1) / 2);
  height = static_cast<uint8_t>(h);
  pixels.assign(static_cast<size_t>(stride) * height, static_cast<uint8_t>((fill << 4) | (fill & 0x0F)));
}

Picture sprite_picture(int width, int height, uint8_t clear, int hot_x, int hot_y) {
  Picture p(width, height, clear);
  p.transparent = clear;
  p.hot_x = static_cast<int16_t>(hot_x);
  p.hot_y = static_cast<int16_t>(hot_y);
  return p;
}

uint8_t Picture::pixel(int x, int y) const {
  // There is no bounds check here, unlike set, so x and y must lie inside the picture.
  uint8_t b = pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 2)];
  return (x & 1) ? (b & 0x0F) : (b >> 4);
}

void Picture::set(int x, int y, uint8_t colour) {
  // Points outside the picture are dropped, which lets the shapes below run off the edges; only
  // the colour's low four bits are kept.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t& b = pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 2)];
  colour &= 0x0F;
  b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | colour) : static_cast<uint8_t>((b & 0x0F) | (colour << 4));
}

void Picture::fill_rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  // Both corners are inclusive.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set(x, y, colour);
}

void Picture::frame_rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  fill_rect(x0, y0, x1, y0, colour);
  fill_rect(x0, y1, x1, y1, colour);
  fill_rect(x0, y0, x0, y1, colour);
  fill_rect(x1, y0, x1, y1, colour);
}

void Picture::fill_circle(int cx, int cy, int r, uint8_t colour) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) set(cx + x, cy + y, colour);
}

void Picture::label(int x, int y, std::string_view text, uint8_t colour, int scale) {
  for (char ch : text) {
    if (const Glyph* g = find_glyph(ch))
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->rows[row] & (4 >> col))
            fill_rect(x + col * scale, y + row * scale, x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour);
    // Each glyph pixel becomes a scale-by-scale block, and the pen moves 4 * scale per character,
    // leaving one blank scaled column after the 3-wide glyph. Unknown characters still advance the
    // pen.
    x += 4 * scale;
  }
}

Picture picture_from_art(const std::vector<std::string>& rows, const std::vector<std::pair<char, uint8_t>>& colours,
                         uint8_t transparent) {
  size_t w = 0;
  for (const std::string& r : rows) w = std::max(w, r.size());
  // Width is the longest row. Shorter rows, and characters not in colours, keep the transparent
  // colour, and a character listed twice ends with its last colour.
  Picture p(static_cast<int>(w), static_cast<int>(rows.size()), transparent);
  p.transparent = transparent;
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      for (const auto& [ch, colour] : colours)
        if (rows[y][x] == ch) p.set(static_cast<int>(x), static_cast<int>(y), colour);
  return p;
}

Bytes picture_header(const Picture& p) {
  // Width, hot_x and hot_y are little-endian 16-bit values; bytes 10..13 stay zero.
  Bytes h(14, 0);
  auto put16 = [&h](size_t at, int16_t v) {
    h[at] = static_cast<uint8_t>(v);
    h[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
  };
  put16(0, p.width);
  put16(2, p.hot_x);
  put16(4, p.hot_y);
  h[6] = p.stride;
  h[7] = p.height;
  h[8] = p.transparent;
  h[9] = p.colour_set;
  return h;
}

namespace {
Bytes header_then(const Picture& p, const Bytes& tail) {
  Bytes header = picture_header(p);
  Bytes m(header.size() + tail.size());
  std::copy(header.begin(), header.end(), m.begin());
  std::copy(tail.begin(), tail.end(), m.begin() + static_cast<ptrdiff_t>(header.size()));
  return m;
}
}  // namespace

Bytes picture_member(const Picture& p) { return header_then(p, p.pixels); }

void add_picture(ArchiveBuilder& archive, std::string_view name, const Picture& p, bool packed) {
  if (!packed) {
    archive.add_stored(name, picture_member(p));
    return;
  }
  // Only the pixels are packed; the header stays uncompressed in front of the stream.
  archive.add_raw(name, header_then(p, lzss_encode(p.pixels)), 0x80);
}

Bytes raw_picture(std::string_view label, uint8_t base_colour) {
  // Drawn as a 4-bit picture, then widened to one palette index per pixel.
  Picture p(320, 200, 0);
  // Ten bands of 20 rows in colours 0..9, then a border in colour 15.
  for (int band = 0; band < 10; ++band) p.fill_rect(0, band * 20, 319, band * 20 + 19, static_cast<uint8_t>(band % 16));
  p.frame_rect(0, 0, 319, 199, 15);
  int w = 16 * static_cast<int>(label.size());
  // Each character takes 16 columns at scale 4, so "DEMO" is 64 wide and starts at x 128. The
  // colour-0 box around it spans rows 86..113, behind glyph rows 90..109.
  int x = std::max(4, (320 - w) / 2);
  p.fill_rect(x - 4, 86, x + w, 113, 0);
  p.label(x, 90, label, 15, 4);
  Bytes raw(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) raw[static_cast<size_t>(y) * 320 + x] = static_cast<uint8_t>(base_colour + p.pixel(x, y));
  return raw;
}

}  // namespace gamedata

/*
 * Draws and measures text on draw_target, decoding UTF-8 into code points. ASCII becomes font
 * glyphs, accented Latin-1 letters a base glyph plus a few plotted mark pixels, © a 7×7 bitmap,
 * and anything else '?'. Measuring runs the same put_code_point with drawing off, so a measured
 * width matches the pen's advance. Every pixel goes through plot, coloured by ink_colour.
 */
#include "engine/text.h"

#include <algorithm>

#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"

uint16_t text_colour = 0;
// When set, draw_glyph reports each glyph it walks, with its unclipped box, colour and character,
// before plotting it.
GlyphObserver glyph_observer = nullptr;

namespace {


constexpr MarkEntry M(char base, TextMark mark) { return {base, mark, true}; }
constexpr MarkEntry kNone{0, 0, false};

}  // namespace

// Indexed by code point minus 0xC0, covering U+00C0..U+00FF; unmapped entries, such as Å, Æ, × and
// ß, draw as '?'.
const MarkEntry mark_table[64] = {
    // U+00C0
    M('A', kGrave), M('A', kAcute), M('A', kCircumflex), M('A', kTilde),
    M('A', kDiaeresis), kNone, kNone, M('C', kCedilla),
    M('E', kGrave), M('E', kAcute), M('E', kCircumflex), M('E', kDiaeresis),
    M('I', kGrave), M('I', kAcute), M('I', kCircumflex), M('I', kDiaeresis),
    // U+00D0
    kNone, M('N', kTilde), M('O', kGrave), M('O', kAcute),
    M('O', kCircumflex), M('O', kTilde), M('O', kDiaeresis), kNone,
    kNone, M('U', kGrave), M('U', kAcute), M('U', kCircumflex),
    M('U', kDiaeresis), M('Y', kAcute), kNone, kNone,
    // U+00E0
    M('a', kGrave), M('a', kAcute), M('a', kCircumflex), M('a', kTilde),
    M('a', kDiaeresis), kNone, kNone, M('c', kCedilla),
    M('e', kGrave), M('e', kAcute), M('e', kCircumflex), M('e', kDiaeresis),
    M('i', kGrave), M('i', kAcute), M('i', kCircumflex), M('i', kDiaeresis),
    // U+00F0
    kNone, M('n', kTilde), M('o', kGrave), M('o', kAcute),
    M('o', kCircumflex), M('o', kTilde), M('o', kDiaeresis), kNone,
    kNone, M('u', kGrave), M('u', kAcute), M('u', kCircumflex),
    M('u', kDiaeresis), M('y', kAcute), kNone, M('y', kDiaeresis),
};

namespace {

struct Pixel {
  int dx, dy;
};

// Offsets from the point above the letter (below it for the cedilla).
struct MarkShape {
  const Pixel* pixels;
  int count;
};
constexpr Pixel kAcutePixels[] = {{1, -3}, {0, -2}};
constexpr Pixel kGravePixels[] = {{-1, -3}, {0, -2}};
constexpr Pixel kCircumflexPixels[] = {{0, -3}, {-1, -2}, {1, -2}};
constexpr Pixel kDiaeresisPixels[] = {{-1, -2}, {1, -2}};
constexpr Pixel kTildePixels[] = {{-2, -2}, {-1, -3}, {0, -2}, {1, -3}};
constexpr Pixel kCedillaPixels[] = {{0, 1}, {-1, 2}};
constexpr MarkShape kMarkShapes[] = {
    {kAcutePixels, 2}, {kGravePixels, 2}, {kCircumflexPixels, 3},
    {kDiaeresisPixels, 2}, {kTildePixels, 4}, {kCedillaPixels, 2},
};

// The circled C: columns of its seven rows, the last row on the baseline.
constexpr uint8_t kCircledC[7] = {
    0b0011100, 0b0100010, 0b1011101, 0b1010001, 0b1011101, 0b0100010, 0b0011100,
};

// text_colour keeps the colour in bits 0..3 and the colour set in bits 8..13; e.g. 0x0205 asks
// colour_remap for colour 5 of set 2.
uint8_t ink_colour() {
  unsigned set = (text_colour >> 8) & 0x3F;
  unsigned colour = text_colour & 0x0F;
  return colour_remap(set, colour);
}

// Every pixel is clipped by itself: columns 0..319, rows of the row clip.
void plot(int32_t x, int32_t y, uint8_t colour) {
  if (x < 0 || x >= kScreenWidth || y < clip_top() || y > clip_bottom || y >= kScreenHeight) return;
  draw_target[y * kScreenWidth + x] = colour;
}

bool is_glyph(int ch) { return ch >= 32 && ch <= 127; }

// Where a glyph's ink lies, rows counted from the pen's y.
struct GlyphInk {
  bool any = false;
  int top = 0, bottom = 0, left = 0, right = 0;
};

// Rows are walked top to bottom, so the first ink pixel fixes top and later ones only move bottom
// down; with no ink, every bound stays 0.
GlyphInk glyph_ink(int ch) {
  GlyphInk ink;
  const int g = ch - 32;
  const int columns = active_font.drawn_columns(g);
  for (int r = 0; r < active_font.height; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!active_font.ink(g, r, c)) continue;
      const int row = active_font.yoffset(g) + r;
      if (!ink.any) {
        ink = {true, row, row, c, c};
        continue;
      }
      ink.bottom = row;  // rows only grow
      ink.left = std::min(ink.left, c);
      ink.right = std::max(ink.right, c);
    }
  }
  return ink;
}

// The seventh row lands on the lowest ink row of 'H'; e.g. with that row 8 below the pen, the
// symbol fills rows y + 2 .. y + 8.
void draw_circled_c(int32_t x, int32_t y) {
  const GlyphInk h = glyph_ink('H');
  const int32_t top = y + (h.any ? h.bottom : 0) - 6;
  const uint8_t colour = ink_colour();
  for (int k = 0; k < 7; ++k)
    for (int dx = 0; dx < 7; ++dx)
      if ((kCircledC[k] >> (6 - dx)) & 1) plot(x + dx, top + k, colour);
}

// Marks sit on the ink top of 'x' for a lower-case base and of 'H' otherwise, so every letter of a
// case carries its mark at one height.
void draw_marked_letter(const MarkEntry& entry, int32_t x, int32_t y) {
  const int base = static_cast<unsigned char>(entry.base);
  const bool lower = base >= 'a' && base <= 'z';
  const GlyphInk height_ref = glyph_ink(lower ? 'x' : 'H');
  const int top = height_ref.any ? height_ref.top : 0;

  GlyphInk ink = glyph_ink(base);
  if (!ink.any) ink = {false, 0, 0, 0, active_font.width(base - 32) - 1};

  // Glyph rows above first_row are not drawn; set to the x-height top for 'i', this drops its dot.
  std::optional<int32_t> first_row;
  // The mark takes the place of the dot of an 'i'.
  if (base == 'i' && entry.mark != kCedilla) first_row = y + top;
  draw_glyph(base, x, y, first_row);

  // The mark centres on the ink's middle column: ink from column 0 to 4 gives h = x + 2, and an
  // acute then plots (x + 3, v - 3) and (x + 2, v - 2).
  const int32_t h = x + (ink.left + ink.right) / 2;
  const int32_t v = y + (entry.mark == kCedilla ? ink.bottom : top);
  const MarkShape& shape = kMarkShapes[entry.mark];
  const uint8_t colour = ink_colour();
  for (int i = 0; i < shape.count; ++i) plot(h + shape.pixels[i].dx, v + shape.pixels[i].dy, colour);
}

// Draws one code point at the pen (when `draw`) and returns how far the pen
// moves. Newlines are the callers' business.
int32_t put_code_point(char32_t cp, int32_t x, int32_t y, bool draw) {
  const int32_t spacing = active_font.spacing;
  // Control characters neither draw nor move the pen.
  if (cp < 32) return 0;
  if (cp <= 127) {
    if (draw) draw_glyph(static_cast<int>(cp), x, y);
    return active_font.width(static_cast<int>(cp) - 32) + spacing;
  }
  if (cp == 0xA9) {
    if (draw) draw_circled_c(x, y);
    return 7 + spacing;
  }
  const MarkEntry* entry = nullptr;
  if (cp >= 0xC0 && cp <= 0xFF && mark_table[cp - 0xC0].mapped) entry = &mark_table[cp - 0xC0];
  // Any other code point, and each unmapped entry, is drawn and measured as '?'.
  const int ch = entry ? static_cast<unsigned char>(entry->base) : '?';
  const int32_t width = active_font.width(ch - 32);
  if (width == 0) return 0;
  if (draw) {
    if (entry)
      draw_marked_letter(*entry, x, y);
    else
      draw_glyph(ch, x, y);
  }
  return width + spacing;
}

std::string_view up_to_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// Gives the next valid code point and moves pos past it; a NUL or the end gives none. A bad lead
// byte, a short or broken sequence, an overlong form or a surrogate skips one byte and tries
// again; e.g. C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
std::optional<char32_t> utf8_next_codepoint(std::string_view text, size_t& pos) {
  const size_t len = text.size();
  while (pos < len) {
    const auto b = static_cast<uint8_t>(text[pos]);
    if (b == 0) return std::nullopt;
    if (b < 0x80) {
      ++pos;
      return b;
    }
    // The lead byte fixes the length; a continuation byte or F8..FF gives 0 and is dropped.
    const size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n != 0 && pos + n <= len) {
      char32_t v = b & (0x7F >> n);
      bool ok = true;
      for (size_t i = 1; i < n && ok; ++i) {
        const auto c = static_cast<uint8_t>(text[pos + i]);
        ok = (c & 0xC0) == 0x80;
        v = (v << 6) | (c & 0x3F);
      }
      if (ok) {
        if (n == 2) ok = b >= 0xC2;
        if (n == 3) ok = v > 0x7FF && (v < 0xD800 || v > 0xDFFF);
        if (n == 4) ok = v >= 0x10000 && v < 0x110000;
      }
      if (ok) {
        pos += n;
        return v;
      }
    }
    ++pos;  // dropped; so is each continuation byte that follows
  }
  return std::nullopt;
}

// Stops at the first newline or NUL, so this is the width of the first line only.
uint32_t text_width(std::string_view text) {
  uint32_t width = 0;
  size_t pos = 0;
  while (auto cp = utf8_next_codepoint(text, pos)) {
    if (*cp == '\n') break;
    width += static_cast<uint32_t>(put_code_point(*cp, 0, 0, false));
  }
  return width;
}

// Rows above first_row, when given, and rows off the page are skipped before plot, which still
// clips columns and the row clip.
void draw_glyph(int ch, int32_t x, int32_t y, std::optional<int32_t> first_row) {
  if (!is_glyph(ch)) return;
  const int g = ch - 32;
  const int columns = active_font.drawn_columns(g);
  if (columns == 0 || active_font.height == 0) return;
  // A glyph off the page is not walked pixel by pixel: a damaged text may run
  // on for thousands of them.
  if (x >= kScreenWidth || static_cast<int64_t>(x) + columns <= 0) return;
  const uint8_t colour = ink_colour();
  if (glyph_observer) glyph_observer({x, y + active_font.yoffset(g), columns, active_font.height, colour, static_cast<char>(ch)});
  for (int r = 0; r < active_font.height; ++r) {
    const int32_t sy = y + active_font.yoffset(g) + r;
    if (sy < 0 || sy >= kScreenHeight || (first_row && sy < *first_row)) continue;
    for (int c = 0; c < columns; ++c)
      if (active_font.ink(g, r, c)) plot(x + c, sy, colour);
  }
}

// A newline sends the pen back to x and down one line_pitch; nothing wraps, and a NUL ends the
// text.
void draw_text(std::string_view text, int32_t x, int32_t y) {
  int32_t pen_x = x;
  int32_t pen_y = y;
  size_t pos = 0;
  while (auto cp = utf8_next_codepoint(text, pos)) {
    if (*cp == '\n') {
      pen_x = x;
      pen_y += active_font.line_pitch();
      continue;
    }
    pen_x += put_code_point(*cp, pen_x, pen_y, true);
  }
}

void draw_text_middle(std::string_view text, int32_t cx, int32_t y) {
  text = up_to_nul(text);
  if (text.empty()) return;
  int32_t row = y;
  for (;;) {
    const size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, std::min<size_t>(nl, 255));
    draw_text(line, cx - static_cast<int32_t>(text_width(line) >> 1), row);
    row += active_font.line_pitch();
    if (nl == std::string_view::npos) return;
    text.remove_prefix(nl + 1);
  }
}

// The box is as wide as the widest line, at least min_width, and (lines + extra_lines) line
// pitches high, centred on (cx, cy); e.g. width 101, 3 lines, pitch 10 gives cx - 50 .. cx + 50 by
// cy - 15 .. cy + 15.
Rect text_box_rect(std::string_view text, int32_t min_width, int32_t extra_lines, int32_t cx, int32_t cy) {
  text = up_to_nul(text);
  int32_t w = min_width;
  int32_t lines = extra_lines;
  size_t pos = 0;
  while (!text.empty()) {
    // pos rests on the previous line's newline; stepping over it starts the next line, and
    // text_width stops at the following newline, so each pass measures one line.
    if (pos < text.size() && text[pos] == '\n') ++pos;
    w = std::max(w, static_cast<int32_t>(text_width(text.substr(pos))));
    ++lines;
    const size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) break;
    pos = nl;
  }
  const int32_t half = w / 2;
  const int32_t v = lines * active_font.line_pitch() / 2;
  return {static_cast<int16_t>(cx - half), static_cast<int16_t>(cy - v), static_cast<int16_t>(cx + half),
          static_cast<int16_t>(cy + v)};
}

// Text in the active bitmap font, drawn into draw_target under the row clip.
// Texts are UTF-8, read leniently; each one ends at its length or its first
// NUL, whichever comes first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/rect.h"

// The ink: a colour set in bits 8..13 and a colour in bits 0..3; an ink pixel
// gets colour_remap[set][colour]. Callers set it before drawing.
extern uint16_t text_colour;

// The marks a Latin-1 letter can carry, drawn by hand over its base letter.
enum TextMark : uint8_t { kAcute, kGrave, kCircumflex, kDiaeresis, kTilde, kCedilla };

struct MarkEntry {
  char base;  // an ASCII letter
  uint8_t mark;
  bool mapped;
};
// U+00C0..U+00FF, index cp - 0xC0: the letters whose canonical decomposition is
// one ASCII letter and one of the six marks are mapped.
extern const MarkEntry mark_table[64];

// The next code point of `text` from byte `pos`, which moves past it; none at
// the end of the text or at a NUL (pos then stays). Malformed bytes are
// dropped one by one; nothing replaces them.
std::optional<char32_t> utf8_next_codepoint(std::string_view text, size_t& pos);

// Width in pixels of the first line of the text, spacing after the last glyph
// included.
uint32_t text_width(std::string_view text);

// A seam for tests: when set, called before each glyph is drawn with the
// glyph's cell on draw_target (its drawn columns and the font's rows, from
// the row its ink starts at) and its ink's palette index. Null in the game.
struct GlyphCell {
  int32_t x, y, width, height;
  uint8_t ink;
  char ch;
};
using GlyphObserver = void (*)(const GlyphCell& cell);
extern GlyphObserver glyph_observer;

// Glyph ch (32..127) with its pen at (x, y); with first_row, rows of the
// screen above it are left alone.
void draw_glyph(int ch, int32_t x, int32_t y, std::optional<int32_t> first_row = std::nullopt);

// Draws the text from the pen (x, y); a newline returns to x one line lower.
void draw_text(std::string_view text, int32_t x, int32_t y);

// Draws each line with its middle at column cx, the first line at row y.
// Lines are cut at 255 bytes.
void draw_text_middle(std::string_view text, int32_t cx, int32_t y);

// The rectangle that encloses the text drawn mid-aligned about (cx, cy),
// at least min_width wide and extra_lines lines taller.
Rect text_box_rect(std::string_view text, int32_t min_width, int32_t extra_lines, int32_t cx, int32_t cy);

/*
 * Checks the contrast of each glyph as it is drawn. A watch installs the static observe hook as
 * glyph_observer and keeps the previous hook to put back when it is destroyed. observe forwards to
 * active_watch, so only the watch constructed last receives glyphs. check reads the draw target
 * under and around the glyph's cell and merges faint glyphs into runs per row, and faint_texts
 * turns those runs into report lines.
 */
#include "glyph_contrast.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/display.h"
#include "engine/fonts.h"

namespace testing_support {

namespace {
GlyphContrastWatch* active_watch = nullptr;
}

double palette_luminance(uint8_t index) {
  auto channel = [index](int c) {
    const int v6 = vga_palette[index][c] & 63;
    // Uses the same 6-bit to 8-bit widening as the shown palette; 0.03928 is the WCAG form of the
    // sRGB decoding threshold.
    const double v = ((v6 << 2) | (v6 >> 4)) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(0) + 0.7152 * channel(1) + 0.0722 * channel(2);
}

double palette_contrast(uint8_t a, uint8_t b) {
  const double la = palette_luminance(a), lb = palette_luminance(b);
  // The ratio is 1 for identical colours and (1 + 0.05) / (0 + 0.05) = 21 for white on black; the
  // 0.05 keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// before_ is captured here so the destructor can restore whatever observer was installed.
GlyphContrastWatch::GlyphContrastWatch() : before_(glyph_observer) {
  active_watch = this;
  glyph_observer = &GlyphContrastWatch::observe;
}

GlyphContrastWatch::~GlyphContrastWatch() {
  glyph_observer = before_;
  active_watch = nullptr;
}

void GlyphContrastWatch::screen(const std::string& name) { screen_ = name; }

void GlyphContrastWatch::observe(const GlyphCell& cell) {
  // A glyph drawn while no watch is active is ignored.
  if (active_watch) active_watch->check(cell);
}

void GlyphContrastWatch::check(const GlyphCell& cell) {
  // What stands around the letter in its cell, and what lies where its ink
  // will go.
  std::map<uint8_t, int> around, under;
  // Glyph index counted from the space character: ' ' is 0 and 'A' is 33.
  const int g = static_cast<unsigned char>(cell.ch) - 32;
  for (int r = 0; r < cell.height; ++r) {
    const int32_t y = cell.y + r;
    // Rows off the screen or outside the clip are never drawn, so they must not count as
    // background.
    if (y < 0 || y >= kScreenHeight || !row_in_clip(y)) continue;
    for (int c = 0; c < cell.width; ++c) {
      const int32_t x = cell.x + c;
      if (x < 0 || x >= kScreenWidth) continue;
      ++(active_font.ink(g, r, c) ? under : around)[draw_target[y * kScreenWidth + x]];
    }
  }
  if (around.empty() || under.empty()) return;  // clipped away
  ++glyphs_;
  // Most common surrounding colour; on a tie the lowest colour index wins, because the map
  // iterates in key order and only a strictly larger count replaces the current choice.
  auto most = around.begin();
  for (auto it = around.begin(); it != around.end(); ++it)
    if (it->second > most->second) most = it;
  // A letter drawn again in its background's colour over the same letter
  // wipes it: nothing is left to read.
  if (most->first == cell.ink && under.size() == 1 && under.begin()->first != cell.ink) return;
  const double ratio = palette_contrast(cell.ink, most->first);
  if (ratio >= kLeastTextContrast) return;
  if (!faint_.empty()) {
    Faint& last = faint_.back();
    // A glyph extends the last run when it has the same screen, row, ink and background and starts
    // no more than 8 pixels past the run's end; the run keeps its worst ratio.
    if (last.screen == screen_ && last.y == cell.y && last.ink == cell.ink && last.background == most->first &&
        cell.x >= last.next_x && cell.x <= last.next_x + 8) {
      last.letters += cell.ch;
      last.next_x = cell.x + cell.width;
      last.ratio = std::min(last.ratio, ratio);
      return;
    }
  }
  faint_.push_back({screen_, std::string(1, cell.ch), cell.x, cell.y, cell.x + cell.width, cell.ink, most->first, ratio});
}

std::vector<std::string> GlyphContrastWatch::faint_texts() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Faint& f : faint_) {
    char line[256];
    std::snprintf(line, sizeof line, "%s: \"%s\" at (%d,%d), ink %d (%d,%d,%d) on %d (%d,%d,%d): %.2f:1",
                  f.screen.c_str(), f.letters.c_str(), f.x, f.y, f.ink, vga_palette[f.ink][0], vga_palette[f.ink][1],
                  vga_palette[f.ink][2], f.background, vga_palette[f.background][0], vga_palette[f.background][1],
                  vga_palette[f.background][2], f.ratio);
    // Identical lines, such as the same faint text drawn on several frames, are reported once, in
    // first-seen order.
    if (seen.insert(line).second) out.push_back(line);
  }
  return out;
}

}  // namespace testing_support

// Every glyph drawn while a watch lives is checked against what stands behind
// it: its ink against the most common colour of its cell around the letter's
// own pixels on the page it is drawn into, read before the glyph is drawn, in
// the WCAG contrast ratio of the colours the window shows (the 6-bit palette
// widened to 8 bits). A letter drawn in its background's colour over the
// same letter is a wipe and is let be.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text.h"

namespace testing_support {

// The least contrast a text may have against what is behind it.
constexpr double kLeastTextContrast = 3.0;

// WCAG relative luminance and contrast ratio of palette entries as shown.
double palette_luminance(uint8_t index);
double palette_contrast(uint8_t a, uint8_t b);

class GlyphContrastWatch {
 public:
  GlyphContrastWatch();
  ~GlyphContrastWatch();
  GlyphContrastWatch(const GlyphContrastWatch&) = delete;
  GlyphContrastWatch& operator=(const GlyphContrastWatch&) = delete;

  // Names the screen the glyphs drawn from now on belong to.
  void screen(const std::string& name);
  // Glyphs checked so far.
  size_t glyphs() const { return glyphs_; }
  // One line per run of faint glyphs on a row of a screen: the screen, the
  // letters, where the run starts, its ink and background and their ratio.
  std::vector<std::string> faint_texts() const;

 private:
  struct Faint {
    std::string screen, letters;
    int32_t x, y, next_x;
    uint8_t ink, background;
    double ratio;
  };
  static void observe(const GlyphCell& cell);
  void check(const GlyphCell& cell);

  std::string screen_;
  size_t glyphs_ = 0;
  std::vector<Faint> faint_;
  GlyphObserver before_ = nullptr;
};

}  // namespace testing_support

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_fixture.h"

namespace {

using gamedata::FontDesign;
using gamedata::FontPlacement;

constexpr FontPlacement kFixtureFontAt{kDefaultFont, 0xB000, 0xB060, 0xB0C0};

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

// ---------------------------------------------------------------------------
// Reading UTF-8

struct Utf8Case {
  const char* name;
  std::string text;
  std::vector<char32_t> code_points;
};

TEST(Utf8Reading, SequencesToCodePoints) {
  const Utf8Case cases[] = {
      {"ascii", "Az", {'A', 'z'}},
      {"two bytes", bytes({0xC3, 0xA9}), {0xE9}},
      {"lead without continuation", bytes({0xC3, 0x28}), {'('}},
      {"overlong two bytes C0", bytes({0xC0, 0x80}), {}},
      {"overlong two bytes C1", bytes({0xC1, 0xBF, 'x'}), {'x'}},
      {"three bytes", bytes({0xE2, 0x82, 0xAC}), {0x20AC}},
      {"surrogate", bytes({0xED, 0xA0, 0x80}), {}},
      {"overlong three bytes", bytes({0xE0, 0x9F, 0xBF}), {}},
      {"four bytes", bytes({0xF0, 0x9F, 0x98, 0x80}), {0x1F600}},
      {"four bytes above U+10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}), {}},
      {"overlong four bytes", bytes({0xF0, 0x8F, 0xBF, 0xBF}), {}},
      {"stray continuation", bytes({0x80, 'A', 0xBF}), {'A'}},
      {"five-byte lead", bytes({0xF8, 0x88, 'B'}), {'B'}},
      {"FF", bytes({0xFF, 0xFE, 'C'}), {'C'}},
      {"truncated three bytes", bytes({'a', 0xE2, 0x82}), {'a'}},
      {"NUL inside a sequence", bytes({0xE2, 0x00, 0xAC, 'q'}), {}},
      {"control characters pass", "\t\n", {'\t', '\n'}},
  };
  for (const Utf8Case& c : cases) {
    std::vector<char32_t> got;
    size_t pos = 0;
    while (auto cp = utf8_next_codepoint(c.text, pos)) got.push_back(*cp);
    EXPECT_EQ(got, c.code_points) << c.name;
  }
}

TEST(Utf8Reading, EndsAtTheLengthOrTheFirstNul) {
  const std::string euro = bytes({0xE2, 0x82, 0xAC});
  size_t pos = 0;
  EXPECT_FALSE(utf8_next_codepoint(std::string_view(euro).substr(0, 2), pos));  // cut by the length
  EXPECT_EQ(pos, 2u);

  const std::string text("A\0B", 3);
  pos = 0;
  EXPECT_EQ(utf8_next_codepoint(text, pos), char32_t{'A'});
  EXPECT_FALSE(utf8_next_codepoint(text, pos));
  EXPECT_EQ(pos, 1u);  // stays at the NUL
  EXPECT_FALSE(utf8_next_codepoint(text, pos));
}

// ---------------------------------------------------------------------------
// Widths and advances

// A font whose glyphs all have different widths, so a width names the glyph
// that was measured. Its 'B', 'C' and '?' are set by the tests.
class TextWidths : public TextFixture {
 protected:
  void use(const FontDesign& font) {
    gamedata::ImageBuilder image;
    gamedata::write_font(image, font, kFixtureFontAt);
    gamedata::write_colour_remap(image);
    load(image);
    select_font(kDefaultFont);
  }
  static FontDesign distinct_widths() {
    FontDesign font = gamedata::demo_text_font();
    font.spacing = 2;
    for (int g = 0; g < 96; ++g) font.glyphs[g].width = static_cast<uint8_t>(g % 64 + 1);
    return font;
  }
  static uint32_t w(char ch) { return (static_cast<unsigned char>(ch) - 32) % 64 + 1; }
  static constexpr uint32_t s = 2;
};

TEST_F(TextWidths, AdvancesOfCodePoints) {
  use(distinct_widths());
  const struct {
    const char* name;
    std::string text;
    uint32_t width;
  } cases[] = {
      {"empty", "", 0},
      {"one glyph", "A", w('A') + s},
      {"first line only", "A\nBC", w('A') + s},
      {"tab neither draws nor moves", "A\tB", w('A') + w('B') + 2 * s},
      {"DEL is a glyph", "\x7f", w('\x7f') + s},
      {"marked letter measures as its base", bytes({0xC3, 0xA9}), w('e') + s},
      {"unmapped Latin-1 letter", bytes({0xC3, 0x85}), w('?') + s},
      {"euro sign", bytes({0xE2, 0x82, 0xAC}), w('?') + s},
      {"U+0080", bytes({0xC2, 0x80}), w('?') + s},
      {"circled C", bytes({0xC2, 0xA9}), 7 + s},
      {"dropped lead", bytes({0xC3, 0x28}), w('(') + s},
      {"NUL ends the text", std::string("A\0BBBB", 6), w('A') + s},
  };
  for (const auto& c : cases) EXPECT_EQ(text_width(c.text), c.width) << c.name;
}

TEST_F(TextWidths, EveryLatin1LetterMeasuresAsItsBaseOrQuestionMark) {
  use(distinct_widths());
  // U+00C0..U+00FF: the letter each one decomposes into, '?' where none.
  const std::string bases = "AAAAA??CEEEEIIII?NOOOOO??UUUUY??aaaaa??ceeeeiiii?nooooo??uuuuy?y";
  for (int i = 0; i < 64; ++i) {
    const auto cp = static_cast<char32_t>(0xC0 + i);
    const std::string text = bytes({0xC0 | (static_cast<int>(cp) >> 6), 0x80 | (static_cast<int>(cp) & 0x3F)});
    EXPECT_EQ(text_width(text), w(bases[i]) + s) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
}

TEST_F(TextWidths, ZeroWidthGlyphs) {
  FontDesign font = distinct_widths();
  font.glyphs['B' - 32].width = 0;
  font.glyphs['C' - 32].width = 0;
  font.glyphs['?' - 32].width = 0;
  use(font);
  // A glyph of width 0 still moves the pen by the spacing ...
  EXPECT_EQ(text_width("B"), s);
  // ... a marked letter on a base of width 0, or a '?' of width 0, does not.
  EXPECT_EQ(text_width(bytes({0xC3, 0x87})), 0u);  // Ç
  EXPECT_EQ(text_width(bytes({0xC3, 0x85, 'A'})), w('A') + s);
  EXPECT_EQ(render([] { draw_text(bytes({0xC3, 0x87, 0xC3, 0x85, 'B'}), 40, 40); }), render([] {}));
}

TEST_F(TextWidths, CircledCIsSevenWideInAnyFont) {
  FontDesign font = distinct_widths();
  font.spacing = 5;
  use(font);
  EXPECT_EQ(text_width(bytes({0xC2, 0xA9})), 12u);
}

// ---------------------------------------------------------------------------
// Drawing with the demo font: glyphs sit 1 row under the pen and one column
// right of it, capitals fill rows 1..7, the x-height begins at row 3.

TEST_F(TextFixture, InkGoesThroughTheColourSets) {
  text_colour = 0x0203;  // set 2, colour 3
  EXPECT_EQ(pixel(render([] { draw_text("H", 10, 10); }), 11, 13), 2 * 16 + 3);
  text_colour = 0xC2F3;  // the other bits are ignored
  EXPECT_EQ(pixel(render([] { draw_text("H", 10, 10); }), 11, 13), 2 * 16 + 3);
}

TEST_F(TextFixture, NewlineReturnsToTheStartOneLineLower) {
  const Page both = render([] { draw_text("A\nBC", 10, 20); });
  const Page apart = render([] {
    draw_text("A", 10, 20);
    draw_text("BC", 10, 20 + 11);
  });
  EXPECT_EQ(both, apart);
  EXPECT_GT(ink_count(both), 0);
}

TEST_F(TextFixture, ControlCharactersAndTextAfterNulDrawNothing) {
  const Page plain = render([] { draw_text("AB", 10, 20); });
  EXPECT_EQ(render([] { draw_text("A\tB\r", 10, 20); }), plain);
  EXPECT_EQ(render([] { draw_text(std::string("AB\0CD", 5), 10, 20); }), plain);
}

TEST_F(TextFixture, MarksSitOverTheBaseLetter) {
  // 'e': ink columns 1..4, so the mark column is x + 2; the x-height's top
  // ink row is 3, so marks take rows 0 and 1.
  const Page e_acute = render([] { draw_text(bytes({0xC3, 0xA9}), 20, 30); });
  const Page e_plain = render([] { draw_text("e", 20, 30); });
  Page expected = e_plain;
  expected[30 * kScreenWidth + 23] = 15;
  expected[31 * kScreenWidth + 22] = 15;
  EXPECT_EQ(e_acute, expected);

  // 'E' (ink columns 1..5) takes its row from the capitals: top ink row 1,
  // marks on rows -2 and -1.
  const Page big_grave = render([] { draw_text(bytes({0xC3, 0x88}), 20, 30); });
  expected = render([] { draw_text("E", 20, 30); });
  expected[28 * kScreenWidth + 22] = 15;
  expected[29 * kScreenWidth + 23] = 15;
  EXPECT_EQ(big_grave, expected);
}

TEST_F(TextFixture, EachMarkHasItsShape) {
  // Over 'o' (ink columns 1..4): mark column 22, rows from 33 (x-height top).
  const struct {
    int cp;
    std::vector<std::pair<int, int>> pixels;  // (dx, dy) from (22, 33)
  } cases[] = {
      {0xF3, {{1, -3}, {0, -2}}},
      {0xF2, {{-1, -3}, {0, -2}}},
      {0xF4, {{0, -3}, {-1, -2}, {1, -2}}},
      {0xF6, {{-1, -2}, {1, -2}}},
      {0xF5, {{-2, -2}, {-1, -3}, {0, -2}, {1, -3}}},
  };
  const Page o = render([] { draw_text("o", 20, 30); });
  for (const auto& c : cases) {
    Page expected = o;
    for (auto [dx, dy] : c.pixels) expected[(33 + dy) * kScreenWidth + 22 + dx] = 15;
    const std::string text = bytes({0xC3, 0x80 | (c.cp & 0x3F)});
    EXPECT_EQ(render([&] { draw_text(text, 20, 30); }), expected) << std::hex << c.cp;
  }
}

TEST_F(TextFixture, MarkedIReplacesItsDot) {
  // 'i' inks one column (column 1) with its dot on row 1 and its body on
  // rows 3..7.
  const Page i = render([] { draw_text("i", 20, 30); });
  ASSERT_EQ(pixel(i, 21, 31), 15);
  const Page i_diaeresis = render([] { draw_text(bytes({0xC3, 0xAF}), 20, 30); });
  Page expected = i;
  expected[31 * kScreenWidth + 21] = 0;  // the dot is gone
  expected[31 * kScreenWidth + 20] = 15;
  expected[31 * kScreenWidth + 22] = 15;
  EXPECT_EQ(i_diaeresis, expected);
}

TEST_F(TextFixture, CedillaHangsUnderTheBottomInkRow) {
  // 'c': ink columns 1..4 (mark column 22), bottom ink row 7.
  Page expected = render([] { draw_text("c", 20, 30); });
  expected[38 * kScreenWidth + 22] = 15;
  expected[39 * kScreenWidth + 21] = 15;
  EXPECT_EQ(render([] { draw_text(bytes({0xC3, 0xA7}), 20, 30); }), expected);
}

TEST_F(TextFixture, CircledCStandsOnTheBottomRowOfH) {
  const char* figure[7] = {"..###..", ".#...#.", "#.###.#", "#.#...#", "#.###.#", ".#...#.", "..###.."};
  Page expected = render([] {});
  // 'H' has its bottom ink row at 7, so the figure takes rows 1..7.
  for (int k = 0; k < 7; ++k)
    for (int dx = 0; dx < 7; ++dx)
      if (figure[k][dx] == '#') expected[(30 + 1 + k) * kScreenWidth + 50 + dx] = 15;
  EXPECT_EQ(render([] { draw_text(bytes({0xC2, 0xA9}), 50, 30); }), expected);
}

// ---------------------------------------------------------------------------
// Clipping

// Drawn at (x, y) under a clip, a text shows exactly the pixels of its
// unclipped drawing that fall on allowed rows and columns.
TEST_F(TextFixture, ClippingKeepsExactlyThePixelsInside) {
  const std::string text = bytes({'W', 'H', 0xC3, 0x89, 0xC2, 0xA9, 'g'});  // W H É © g
  const Page reference = render([&] { draw_text(text, 100, 100); });
  const struct {
    const char* name;
    int x, y;
    uint8_t top_panel;
    int16_t bottom;
  } cases[] = {
      {"left edge", -7, 50, 0, 199},
      {"right edge", 300, 50, 0, 199},
      {"top edge", 40, -6, 0, 199},
      {"bottom edge", 40, 190, 0, 199},
      {"top panel", 40, 55, 1, 199},
      {"clip bottom", 40, 95, 0, 100},
      {"far off screen", -5000, 5000, 0, 199},
  };
  for (const auto& c : cases) {
    top_panel_clip = c.top_panel;
    clip_bottom = c.bottom;
    const Page got = render([&] { draw_text(text, c.x, c.y); });
    Page expected(kPageSize, 0);
    for (int py = 0; py < kScreenHeight; ++py)
      for (int px = 0; px < kScreenWidth; ++px) {
        if (!pixel(reference, px, py)) continue;
        const int sx = px - 100 + c.x, sy = py - 100 + c.y;
        if (sx >= 0 && sx < kScreenWidth && sy >= clip_top() && sy <= clip_bottom)
          expected[sy * kScreenWidth + sx] = 15;
      }
    EXPECT_EQ(got, expected) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Mid-aligned lines and their rectangle

TEST_F(TextFixture, MiddleAlignsEachLine) {
  const Page got = render([] { draw_text_middle("WIDE\nA", 100, 50); });
  const Page expected = render([] {
    draw_text("WIDE", 100 - 22 / 2, 50);  // W5 I3 D5 E5 and four spacings
    draw_text("A", 100 - 6 / 2, 61);
  });
  EXPECT_EQ(got, expected);

  EXPECT_EQ(render([] { draw_text_middle("A\n", 100, 50); }), render([] { draw_text_middle("A", 100, 50); }));
  EXPECT_EQ(render([] { draw_text_middle(std::string("A\0\nB", 4), 100, 50); }),
            render([] { draw_text_middle("A", 100, 50); }));
  EXPECT_EQ(ink_count(render([] { draw_text_middle("", 100, 50); })), 0);
}

TEST_F(TextFixture, MiddleAlignedLinesAreCutAt255Bytes) {
  // Tabs take bytes but no room, so the cut shows on screen: of 250 tabs,
  // "ABCDE" and 45 more letters only "ABCDE" is drawn, centred on its width.
  const std::string line = std::string(250, '\t') + "ABCDE" + std::string(45, 'X');
  const Page got = render([&] { draw_text_middle(line, 160, 50); });
  EXPECT_EQ(got, render([] { draw_text("ABCDE", 160 - 30 / 2, 50); }));

  // A sequence cut by the limit is dropped, and the line centred without it.
  const std::string cut = std::string(253, '\t') + "A" + bytes({0xC3, 0xA9});
  EXPECT_EQ(render([&] { draw_text_middle(cut, 160, 50); }), render([] { draw_text("A", 160 - 3, 50); }));
}

TEST_F(TextFixture, TextBoxRect) {
  // Lines are 11 rows apart; 'A' measures 6, "WIDE" 22.
  const struct {
    const char* name;
    std::string text;
    int32_t min_width, extra_lines, cx, cy;
    Rect rect;
  } cases[] = {
      {"empty text, message box minimum", "", 74, 1, 159, 99, {122, 94, 196, 104}},
      {"one line", "A", 0, 0, 159, 99, {156, 94, 162, 104}},
      {"trailing newline counts a line", "A\n", 0, 0, 159, 99, {156, 88, 162, 110}},
      {"leading newline does not", "\nA", 0, 0, 159, 99, {156, 94, 162, 104}},
      {"a lone newline is one line", "\n", 0, 0, 159, 99, {159, 94, 159, 104}},
      {"empty middle line", "A\n\nA", 0, 0, 159, 99, {156, 83, 162, 115}},
      {"widest line wins", "A\nWIDE\nA", 10, 0, 100, 50, {89, 34, 111, 66}},
      {"min width wins", "WIDE", 40, 2, 100, 50, {80, 34, 120, 66}},
      {"NUL ends the text", std::string("A\0\n\n", 4), 0, 0, 159, 99, {156, 94, 162, 104}},
      {"negative minimum", "", -10, 0, 159, 99, {164, 99, 154, 99}},
      {"odd sizes truncate", "", 75, 1, 0, 0, {-37, -5, 37, 5}},
      {"stored as i16", "", 0, 0, 40000, 0, {-25536, 0, -25536, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_box_rect(c.text, c.min_width, c.extra_lines, c.cx, c.cy), c.rect) << c.name;
}

}  // namespace

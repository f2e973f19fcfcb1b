#include "gamedata/font_builder.h"

#include "gamedata/picture_builder.h"

#include <sstream>
#include <stdexcept>

namespace gamedata {

namespace {

constexpr uint16_t kDefaultFontRecord = 0xA05C;
constexpr uint16_t kActionFontRecord = 0xA3B4;
// The fonts' tables sit in free space of the image, away from the records.
constexpr FontPlacement kTextFontAt{kDefaultFontRecord, 0xB000, 0xB060, 0xB0C0};
constexpr FontPlacement kActionFontAt{kActionFontRecord, 0xB420, 0xB480, 0xB4E0};

// Rows 0..6 body, 7 descenders, 8 blank. The cell stands one row below the
// pen, so a text's capitals begin a row under its y: the boxes set their
// texts a row or two inside their inner frames and count on that clear row.
// With the line gap the pitch is 11 rows: a line's ink ends at row 8 of its
// pen and the next one's begins at row 1 of its own, three rows clear, and
// still two in the talks' panel, which sets its lines one row closer.
constexpr uint8_t kCellRows = 9;
constexpr uint8_t kCellTop = 1;

struct GlyphArt {
  char ch;
  const char* rows;  // rows separated by spaces; missing rows are blank
};

// Capitals and digits fill rows 0..6; lower case has its x-height at rows 2..6.
constexpr GlyphArt kGlyphArt[] = {
    {' ', "... ... ... ... ... ... ... ... ..."},
    {'!', "# # # # # . #"},
    {'"', "#.# #.# ... ... ... ... ..."},
    {'#', ".#.#. ##### .#.#. .#.#. ##### .#.#. ....."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. .##.. #.#.# #..#. #..#. .##.#"},
    {'\'', "# # . . . . ."},
    {'(', ".# #. #. #. #. #. .#"},
    {')', "#. .# .# .# .# .# #."},
    {'*', "..... #.#.# .###. ##### .###. #.#.# ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {',', ".. .. .. .. .. .# .# #."},
    {'-', ".... .... .... #### .... .... ...."},
    {'.', ". . . . . . #"},
    {'/', "....# ...#. ...#. ..#.. .#... .#... #...."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "####. ....# ....# .###. ....# ....# ####."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', ".###. #.... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ....# .###."},
    {':', ". . # . . . #"},
    {';', ".. .. .# .. .. .# .# #."},
    {'<', "...# ..#. .#.. #... .#.. ..#. ...#"},
    {'=', "..... ..... ##### ..... ##### ..... ....."},
    {'>', "#... .#.. ..#. ...# ..#. .#.. #..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# #.### #.#.# #.### #.... .###."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "####. #...# #...# #...# #...# #...# ####."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', "### .#. .#. .#. .#. .#. ###"},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# ##..# #.#.# #..## #...# #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', "## #. #. #. #. #. ##"},
    {'\\', "#.... .#... .#... ..#.. ...#. ...#. ....#"},
    {']', "## .# .# .# .# .# ##"},
    {'^', "..#.. .#.#. #...# ..... ..... ..... ....."},
    {'_', "..... ..... ..... ..... ..... ..... ..... #####"},
    {'`', "#. .# .. .. .. .. .."},
    {'a', ".... .... .##. ...# .### #..# .###"},
    {'b', "#... #... ###. #..# #..# #..# ###."},
    {'c', ".... .... .### #... #... #... .###"},
    {'d', "...# ...# .### #..# #..# #..# .###"},
    {'e', ".... .... .##. #..# #### #... .###"},
    {'f', "..## .#.. ###. .#.. .#.. .#.. .#.."},
    {'g', ".... .... .### #..# #..# .### ...# ###."},
    {'h', "#... #... ###. #..# #..# #..# #..#"},
    {'i', "# . # # # # #"},
    {'j', ".# .. .# .# .# .# .# #."},
    {'k', "#... #... #..# #.#. ##.. #.#. #..#"},
    {'l', "#. #. #. #. #. #. .#"},
    {'m', "..... ..... ####. #.#.# #.#.# #.#.# #.#.#"},
    {'n', ".... .... ###. #..# #..# #..# #..#"},
    {'o', ".... .... .##. #..# #..# #..# .##."},
    {'p', ".... .... ###. #..# #..# ###. #... #..."},
    {'q', ".... .... .### #..# #..# .### ...# ...#"},
    {'r', ".... .... #.## ##.. #... #... #..."},
    {'s', ".... .... .### #... .##. ...# ###."},
    {'t', ".#.. .#.. ###. .#.. .#.. .#.. ..##"},
    {'u', ".... .... #..# #..# #..# #..# .###"},
    {'v', "..... ..... #...# #...# .#.#. .#.#. ..#.."},
    {'w', "..... ..... #...# #.#.# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', ".... .... #..# #..# #..# .### ...# ###."},
    {'z', ".... .... #### ...# .##. #... ####"},
    {'{', "..# .#. .#. #.. .#. .#. ..#"},
    {'|', "# # # # # # # #"},
    {'}', "#.. .#. .#. ..# .#. .#. #.."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ....."},
    {'\x7f', "#.#.# .#.#. #.#.# .#.#. #.#.# .#.#. #.#.#"},
};
static_assert(sizeof kGlyphArt / sizeof kGlyphArt[0] == 96, "one design per glyph");

GlyphDesign parse_glyph(const GlyphArt& art) {
  GlyphDesign glyph;
  std::istringstream in(art.rows);
  for (std::string row; in >> row;) {
    if (!glyph.rows.empty() && row.size() != glyph.rows[0].size())
      throw std::logic_error(std::string("ragged glyph design for ") + art.ch);
    glyph.rows.push_back(row);
  }
  if (glyph.rows.size() > kCellRows) throw std::logic_error(std::string("glyph too tall: ") + art.ch);
  glyph.width = static_cast<uint8_t>(glyph.rows[0].size());
  return glyph;
}

bool design_ink(const GlyphDesign& glyph, size_t r, size_t c) {
  return r < glyph.rows.size() && c < glyph.rows[r].size() && glyph.rows[r][c] == '#';
}

}  // namespace

Bytes font_bitmaps(const FontDesign& font) {
  const size_t row_bytes = size_t{1} << font.row_shift;
  Bytes out(96 * font.height * row_bytes, 0);
  for (size_t g = 0; g < 96; ++g)
    for (size_t r = 0; r < font.height; ++r)
      for (size_t c = 0; c < 8 * row_bytes; ++c)
        if (design_ink(font.glyphs[g], r, c))
          out[(g * font.height + r) * row_bytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
  return out;
}

Bytes font_record(const FontDesign& font, const FontPlacement& at) {
  auto lo = [](uint16_t v) { return static_cast<uint8_t>(v); };
  auto hi = [](uint16_t v) { return static_cast<uint8_t>(v >> 8); };
  return {lo(at.widths),  hi(at.widths), lo(at.yoffsets),  hi(at.yoffsets), lo(at.bitmaps),
          hi(at.bitmaps), font.height,   font.line_gap,    font.spacing,    font.row_shift};
}

void write_font(ImageBuilder& image, const FontDesign& font, const FontPlacement& at) {
  Bytes widths, yoffsets;
  for (const GlyphDesign& glyph : font.glyphs) {
    widths.push_back(glyph.width);
    yoffsets.push_back(glyph.yoffset);
  }
  image.bytes(at.record, font_record(font, at));
  image.bytes(at.widths, widths);
  image.bytes(at.yoffsets, yoffsets);
  image.bytes(at.bitmaps, font_bitmaps(font));
}

namespace {

// The designs as drawn, each followed by a blank column.
FontDesign block_text_font() {
  FontDesign font;
  font.height = kCellRows;
  // A pitch of 11 rows. A mark over a capital stands two and three rows above
  // the letter, on the row under the descenders of the line above: the two
  // touch, with no clear row between.
  font.line_gap = 2;
  font.spacing = 1;
  font.row_shift = 0;
  for (const GlyphArt& art : kGlyphArt) {
    GlyphDesign& glyph = font.glyphs[static_cast<unsigned char>(art.ch) - 32];
    glyph = parse_glyph(art);
    glyph.yoffset = kCellTop;
  }
  return font;
}

}  // namespace

FontDesign demo_text_font() {
  // The blank column goes before each glyph instead of after it: texts keep
  // their widths, and a label set a few pixels inside a frame keeps two
  // clear columns from the frame's left line rather than one.
  FontDesign font = block_text_font();
  for (GlyphDesign& glyph : font.glyphs) {
    glyph.width = static_cast<uint8_t>(glyph.width + font.spacing);
    for (std::string& row : glyph.rows) row.insert(0, font.spacing, '.');
  }
  font.spacing = 0;
  return font;
}

FontDesign demo_action_font() {
  // The block font's small capitals and digits, three columns by five rows,
  // so that two lines fit the 13 rows of the naval battle's status bar and a
  // one-letter label of the race's status bar fits the four columns before
  // its bar; the other characters are the text font's, their nine rows
  // folded into five. The five rows stand one below the pen: the naval bar's
  // first line then keeps a clear row from the black line over it, and the
  // race's labels stand in the middle of their bars.
  const FontDesign text = block_text_font();
  FontDesign font;
  font.height = 6;
  font.line_gap = 2;
  font.spacing = 1;
  font.row_shift = 0;
  for (int g = 0; g < 96; ++g) {
    GlyphDesign& glyph = font.glyphs[static_cast<size_t>(g)];
    glyph.yoffset = kCellTop;
    if (const uint8_t* rows = block_glyph(static_cast<char>(g + 32))) {
      glyph.width = g == 0 ? 2 : 3;
      for (int r = 0; r < 5; ++r) {
        std::string row;
        for (int c = 0; c < 3; ++c) row.push_back((rows[r] & (4 >> c)) ? '#' : '.');
        glyph.rows.push_back(row.substr(0, glyph.width));
      }
      continue;
    }
    const GlyphDesign& source = text.glyphs[static_cast<size_t>(g)];
    glyph.width = source.width;
    static const int kFold[5][3] = {{0, 1, -1}, {2, -1, -1}, {3, -1, -1}, {4, 5, -1}, {6, 7, 8}};
    for (const auto& from : kFold) {
      std::string row(source.width, '.');
      for (int r : from)
        if (r >= 0 && static_cast<size_t>(r) < source.rows.size())
          for (size_t c = 0; c < row.size() && c < source.rows[static_cast<size_t>(r)].size(); ++c)
            if (source.rows[static_cast<size_t>(r)][c] == '#') row[c] = '#';
      glyph.rows.push_back(row);
    }
  }
  return font;
}

void write_demo_fonts(ImageBuilder& image) {
  write_font(image, demo_text_font(), kTextFontAt);
  write_font(image, demo_action_font(), kActionFontAt);
}

}  // namespace gamedata

/*
 * Builds the demo intro's data and pictures. The opening lines, story captions and closing text go
 * into the game image as text pointers, and the title's cycling colours as palette indices with
 * their RGB values. Three pictures are made in code and added to the intro archive. The title
 * paints its letters in four shades of colour set 4, and write_cycle_colours records those same
 * shades, so both depend on kCycledShades and kTitleSet. The founder and title are drawn with
 * Picture calls and the triangle and line helpers; the world is computed pixel by pixel into raw
 * bytes.
 */
#include "gamedata/demo/intro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "campaign/intro.h"
#include "campaign/story_screens.h"
#include "engine/display.h"
#include "engine/sprites.h"
#include "gamedata/colour_sets.h"
#include "gamedata/menu_builder.h"
#include "gamedata/palette.h"

namespace gamedata {

namespace {

// Eight lines in display order. The first is the header's constant, so tests can match it.
constexpr std::array<std::string_view, kIntroLineCount> kIntroLineTexts = {
    kDemoFirstIntroLine,           "the twins Romulus and Remus",  "were saved by a she-wolf.",
    "Grown to men, they chose a",  "hill on which to found a",     "city. Romulus ploughed its",
    "walls into the earth and",    "named the city Rome.",
};

// One story screen's text: a short title and a body broken into lines by newlines.
struct Caption {
  std::string_view title;
  std::string_view body;
};

// The intro shows the first eleven; the ending all of them.
constexpr std::array<Caption, kStoryCaptionCount> kCaptions = {{
    {"753 BC", "Romulus ploughs a\nfurrow round the\nPalatine hill. Inside\nit a city rises."},
    {"THE KINGS", "Seven kings rule\nRome, until proud\nTarquin is driven out."},
    {"THE REPUBLIC", "The people choose two\nconsuls every year.\nNo man may be king."},
    {"THE LEGIONS", "Citizen soldiers\nmarch in tight ranks\nbehind their eagles."},
    {"ITALY", "Tribe by tribe and\ntown by town, Italy\njoins the Republic."},
    {"THE SENATE", "The old families\nguard the laws and\nthe treasury."},
    {"THE ROADS", "Roads of stone bind\nthe allies to the city\nand carry the legions."},
    {"THE SEA", "Rome has few ships.\nOther powers rule\nthe waves."},
    {"THE PEOPLE", "The crowd loves bread,\ngames and victories.\nIt forgets nothing."},
    {"275 BC", "The Republic looks\nbeyond Italy to the\nlands of the sea."},
    {"YOUR TASK", "Govern the provinces,\nwin the people and\nbring the world\nto Rome."},
    {"THE PROVINCES", "From Spain to Syria\nthe governors answer\nto you alone."},
    {"THE RAIDERS", "The raiders are\nbroken and their\nfleets are sunk."},
    {"THE TREASURY", "Tribute flows in\nfrom every corner\nof the empire."},
    {"THE TRIUMPH", "Your chariot climbs\nthe Capitol through\ncheering crowds."},
    {"THE FATHERS", "The Senate hails you\nfirst among the\ncitizens of Rome."},
    {"THE PEACE", "The gates of Janus\nare closed. The world\nis at peace."},
    {"THE EMPIRE", "What Romulus began\nin a furrow now\nspans the world."},
    {"FINIS", "Rome will remember\nyour name.\n\nTHE END"},
}};

// The title's letters are striped with four shades of the yellow ramp; the
// cycling walks the shades down the stripes. The fifth entry is the ramp's
// brightest shade, which the cycling leaves alone.
constexpr int kTitleSet = 4;
constexpr std::array<uint8_t, 5> kCycledShades = {4, 7, 10, 13, 15};

// For each of the five shades, stores its palette index in set 4, then that index's red, green and
// blue from the demo palette, each as a 16-bit value. Shade k's colours start at kCycleColours +
// 6k, so k = 1 uses offsets 6, 8 and 10.
void write_cycle_colours(ImageBuilder& image) {
  const Bytes palette = demo_palette();
  for (size_t k = 0; k < kCycledShades.size(); ++k) {
    const uint8_t entry = demo_colour_index(kTitleSet, kCycledShades[k]);
    image.u16(static_cast<uint16_t>(kCycleIndices + 2 * k), entry);
    for (int c = 0; c < 3; ++c)
      image.u16(static_cast<uint16_t>(kCycleColours + 6 * k + 2 * c), palette[static_cast<size_t>(entry) * 3 + c]);
  }
}

// Drawing helpers for the pictures.
void fill_triangle(Picture& p, int x0, int y0, int x1, int y1, int x2, int y2, uint8_t colour) {
  // Fills every pixel of the bounding box that lies on the same side of all three edges. Accepting
  // both all-non-negative and all-non-positive values lets either winding order work, and pixels
  // on an edge count as inside.
  const int top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
  const int left = std::min({x0, x1, x2}), right = std::max({x0, x1, x2});
  auto side = [](int ax, int ay, int bx, int by, int x, int y) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const int a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y), c = side(x2, y2, x0, y0, x, y);
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) p.set(x, y, colour);
    }
}

// Steps along the longer axis with integer interpolation and stamps a square of side 2*half+1 at
// each point. From (0,0) to (10,4) this gives 11 stamps, the sixth at (5,2). A zero-length line
// still stamps one square, because max(steps, 1) keeps the divisor nonzero.
void thick_line(Picture& p, int x0, int y0, int x1, int y1, int half, uint8_t colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / std::max(steps, 1);
    const int y = y0 + (y1 - y0) * i / std::max(steps, 1);
    p.fill_rect(x - half, y - half, x + half, y + half, colour);
  }
}

// The basic colours, of the pictures' set.
constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kBrown = 6, kLightGrey = 7, kDarkGrey = 8,
                  kLightBlue = 9, kLightGreen = 10, kLightRed = 12, kYellow = 14, kWhite = 15;

// Draws the founder with (x, y) near the top of his head, each part over the ones before. The
// spear comes first so his body covers its shaft, the cloak before the tunic so only its edge
// shows, the helmet over the head, and the eyes and mouth last.
void draw_founder(Picture& p, int x, int y) {
  // Spear behind him, cloak, legs, tunic, arms, head and helmet.
  thick_line(p, x + 46, y - 30, x + 46, y + 118, 1, kDarkGrey);
  fill_triangle(p, x + 42, y - 44, x + 50, y - 44, x + 46, y - 30, kLightGrey);
  fill_triangle(p, x + 8, y + 22, x + 34, y + 22, x + 2, y + 98, kRed);
  p.fill_rect(x + 14, y + 78, x + 20, y + 112, kBrown);
  p.fill_rect(x + 26, y + 78, x + 32, y + 112, kBrown);
  p.fill_rect(x + 11, y + 110, x + 21, y + 114, kDarkGrey);
  p.fill_rect(x + 25, y + 110, x + 35, y + 114, kDarkGrey);
  fill_triangle(p, x + 10, y + 24, x + 36, y + 24, x + 40, y + 82, kWhite);
  fill_triangle(p, x + 10, y + 24, x + 6, y + 82, x + 40, y + 82, kWhite);
  p.fill_rect(x + 9, y + 52, x + 37, y + 55, kBrown);
  thick_line(p, x + 36, y + 28, x + 46, y + 52, 2, kBrown);
  thick_line(p, x + 10, y + 28, x + 2, y + 56, 2, kBrown);
  p.fill_circle(x + 23, y + 12, 9, kBrown);
  p.fill_rect(x + 13, y + 1, x + 33, y + 6, kLightGrey);
  p.fill_circle(x + 23, y + 3, 8, kLightGrey);
  p.fill_rect(x + 13, y + 7, x + 33, y + 9, kBrown);
  p.fill_rect(x + 17, y - 8, x + 29, y - 3, kRed);
  p.set(x + 20, y + 11, kBlack);
  p.set(x + 26, y + 11, kBlack);
  p.fill_rect(x + 21, y + 17, x + 25, y + 17, kBlack);
  // A round shield on his left arm.
  p.fill_circle(x + 2, y + 60, 13, kRed);
  p.fill_circle(x + 2, y + 60, 4, kYellow);
}

}  // namespace

// Each column's hills are filled from their crest down to row 199, so the nearer, darker range
// overwrites the farther one below its own crest. The river band is then painted over both.
Picture demo_founder_picture() {
  Picture p(320, 200, kYellow);  // a pale dawn sky behind the opening lines
  p.transparent = 5;  // magenta is never drawn
  p.fill_circle(170, 120, 26, kLightRed);  // the sun rising behind the hills
  for (int x = 0; x < 320; ++x) {
    // Far crests stay within about 118 ± 13 rows and near ones within 140 ± 12. The river's top
    // runs between rows 172 and 184, with a darker two-row band beneath it.
    const int far = 118 + static_cast<int>(8 * std::sin(x / 37.0) + 5 * std::sin(x / 13.0));
    p.fill_rect(x, far, x, 199, kLightGreen);
    const int near = 140 + static_cast<int>(12 * std::sin(x / 61.0 + 1.5));
    p.fill_rect(x, near, x, 199, kGreen);
    const int river = 178 + static_cast<int>(6 * std::sin(x / 29.0));
    p.fill_rect(x, river, x, river + 7, kLightBlue);
    p.fill_rect(x, river + 8, x, river + 9, kBlue);
  }
  // The furrow of the new city's wall and its first stones.
  for (int x = 20; x < 200; ++x) p.set(x, 160 + static_cast<int>(3 * std::sin(x / 9.0)), kBrown);
  for (int k = 0; k < 6; ++k) {
    // Stones sit at x 30, 54 and so on up to 150, with heights cycling 8, 12 and 16, each standing
    // on row 150 with a dark outline.
    const int x = 30 + 24 * k, h = 8 + 4 * (k % 3);
    p.fill_rect(x, 150 - h, x + 18, 150, kLightGrey);
    p.frame_rect(x, 150 - h, x + 18, 150, kDarkGrey);
  }
  // Placed at (236, 56), the spear runs from row 26 to row 174 and the feet reach row 170.
  draw_founder(p, 236, 56);
  return p;
}

// Colour 1 is both the background and the transparent colour, so only the outline and the letters
// show.
Picture demo_title_picture() {
  constexpr int kScale = 8, kLetters = 7, kHeight = 72;
  Picture p(320, kHeight, 1);
  p.transparent = 1;
  p.colour_set = kTitleSet;
  // Counts four scaled columns per letter less one trailing column: 7*4*8 - 8 = 216 pixels, so x0
  // = (320 - 216) / 2 = 52.
  const int width = kLetters * 4 * kScale - kScale;
  const int x0 = (320 - width) / 2, y0 = 4;
  // A dark outline first, then the letters over it.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) p.label(x0 + dx, y0 + dy, "ORVANTA", 0, kScale);
  // Drawing the letters in marker colour 2 on a separate picture finds the letter pixels without
  // disturbing the outline already drawn in p.
  Picture letters(320, kHeight, 0);
  letters.label(x0, y0, "ORVANTA", 2, kScale);
  // Stripes are four rows high and repeat every sixteen rows: row 9 gives (9 / 4) % 4 = 2, which
  // is shade 10. Only the first four entries are used here.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 320; ++x)
      if (letters.pixel(x, y) == 2) p.set(x, y, kCycledShades[static_cast<size_t>((y / 4) % 4)]);
  // The subtitle starts at x 96 and row 4 + 40 + 8 = 52, with a one-pixel outline in colour 0
  // under letters in shade 15.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) p.label(x0 + 44 + dx, y0 + 5 * kScale + 8 + dy, "GOVERNOR OF ROME", 0, 2);
  p.label(x0 + 44, y0 + 5 * kScale + 8, "GOVERNOR OF ROME", 15, 2);
  return p;
}

// Returns raw palette indices, 320 per row, rather than a Picture.
Bytes demo_world_picture() {
  // A globe lit from the upper left on a starry night; wider than tall, since
  // the window shows the page's pixels taller than wide.
  constexpr int kCx = 160, kCy = 100, kRadiusY = 92, kRadiusX = kRadiusY * 6 / 5;
  const uint8_t sea = demo_colour_index(9, 0), land = demo_colour_index(6, 0), desert = demo_colour_index(14, 0);
  Bytes raw(kRawPictureSize, 0);
  // A fixed seed makes the stars the same on every run. Up to 260 pixels get an index from 20 to
  // 31, fewer if two stars land on one spot, and the globe later covers any that fall inside it.
  uint32_t seed = 12345;
  for (int star = 0; star < 260; ++star) {
    seed = seed * 1103515245u + 12345u;
    const size_t at = (seed >> 8) % kRawPictureSize;
    raw[at] = static_cast<uint8_t>(20 + (seed >> 4) % 12);
  }
  // The light direction is close to unit length and points toward the upper left and the viewer.
  const double lx = -0.5, ly = -0.55, lz = 0.67;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Maps the pixel onto the ellipse's unit disc; outside it (d > 1) the star or the black
      // background stays. With nz the sphere's depth, (nx, ny, nz) is the surface normal.
      const double nx = (x - kCx) / double(kRadiusX), ny = (y - kCy) / double(kRadiusY);
      const double d = nx * nx + ny * ny;
      if (d > 1.0) continue;
      const double nz = std::sqrt(1.0 - d);
      const double light = std::max(0.0, nx * lx + ny * ly + nz * lz);
      // Shade runs from 2 in the dark to 15 facing the light. At the centre, light is 0.67, so the
      // shade is 2 + 8 = 10.
      const int shade = std::clamp(static_cast<int>(2 + 13 * light), 2, 15);
      // A sum of sines over longitude and latitude: above 0.45 it is land and above 1.1 desert. At
      // the centre, lon = lat = 0 gives sin 1 + 0.4 ≈ 1.24, which is desert.
      const double lon = std::atan2(nx, nz), lat = std::asin(ny);
      const double h = std::sin(3 * lon + 1) * std::cos(2 * lat) + 0.6 * std::sin(5 * lon - 2 * lat) +
                       0.4 * std::cos(7 * lat + lon);
      uint8_t base = sea;
      if (h > 0.45) base = h > 1.1 ? desert : land;
      // The stored value is the base colour's index plus the shade.
      raw[static_cast<size_t>(y) * 320 + x] = static_cast<uint8_t>(base + shade);
    }
  return raw;
}

// Stores a pointer for each opening line and for the closing text, writes each caption to its
// story slot, and then writes the title's cycle colours.
void write_demo_intro_texts(ImageBuilder& image) {
  for (int k = 0; k < kIntroLineCount; ++k)
    image.u16(static_cast<uint16_t>(kIntroLines + 2 * k), image.alloc_text(kIntroLineTexts[static_cast<size_t>(k)]));
  image.u16(kIntroClosingText, image.alloc_text(kDemoClosingText));
  for (int k = 0; k < kStoryCaptionCount; ++k) {
    const Caption& c = kCaptions[static_cast<size_t>(k)];
    write_caption(image, story_caption(k), c.title, c.body);
  }
  write_cycle_colours(image);
}

// The two drawn pictures go in through add_picture. The world, already raw indices, goes in
// through add_packed.
void add_intro_members(ArchiveBuilder& minit) {
  add_picture(minit, "romulus.vtp", demo_founder_picture(), true);
  add_picture(minit, "title.vtp", demo_title_picture(), true);
  minit.add_packed("world.lzw", demo_world_picture());
}

}  // namespace gamedata

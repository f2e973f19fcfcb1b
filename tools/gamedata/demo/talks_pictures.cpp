/*
 * Draws the demo's talk scenes as pictures and sprite banks and adds them to the "MNEGO" archive.
 * Each picture starts from blank, filled with the clear colour that is also marked transparent,
 * and is then painted with rectangles, circles and the fill_peak and fill_heart shapes. Colours
 * are indices into the picture's colour set: either the basic set named by the constants or a ramp
 * set chosen per picture. add_talks_pictures is the only entry point; it adds the single pictures
 * first, then the tab bank and the two love banks. Per-province pictures vary through modular
 * arithmetic on the province index, so each province gets a fixed but distinct layout.
 */
#include "gamedata/demo/talks_pictures.h"

#include <string>

#include "gamedata/demo/world_layout.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"
#include "provinces/talks_tables.h"

namespace gamedata {

namespace {

// The basic colours, of the pictures' set.
constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kTeal = 3, kRed = 4, kClear = 5, kBrown = 6, kGrey = 7,
                  kDark = 8, kSky = 9, kLeaf = 10, kCyan = 11, kRose = 12, kPink = 13, kYellow = 14, kWhite = 15;
// Sets of the demo's ramps.
constexpr uint8_t kSkyRamp = 9, kOrangeRamp = 3, kYellowRamp = 4, kGreenRamp = 6, kBlueRamp = 10, kBrownRamp = 14;

// Uses kDemoPictureSet unless a ramp set is passed; the transparent colour is the one every pixel
// starts with.
Picture blank(int width, int height, uint8_t colour_set = kDemoPictureSet) {
  Picture p(width, height, kClear);
  p.transparent = kClear;
  p.colour_set = colour_set;
  return p;
}

// A triangle pointing up: apex (x, y), half width w at row y + h.
void fill_peak(Picture& p, int x, int y, int w, int h, uint8_t colour) {
  // Draws h + 1 rows, each half width w * r / h by integer division, so h must be positive. For
  // the temple's pediment (w 68, h 15), row 15 spans 160 ± 68.
  for (int r = 0; r <= h; ++r) p.fill_rect(x - w * r / h, y + r, x + w * r / h, y + r, colour);
}

// Two round lobes of radius r / 2 + 1 sit at cx ± r / 2, then rows narrow by one pixel per side
// below cy to form the point. For r = 4 the lobes are at cx ± 2 with radius 3, and the point runs
// over rows cy..cy + 5.
void fill_heart(Picture& p, int cx, int cy, int r, uint8_t colour) {
  p.fill_circle(cx - r / 2, cy, r / 2 + 1, colour);
  p.fill_circle(cx + r / 2, cy, r / 2 + 1, colour);
  for (int k = 0; k <= r + 1; ++k) p.fill_rect(cx - r + k, cy + k, cx + r - k, cy + k, colour);
}

Picture rome_strip() {
  Picture p = blank(320, 63);
  p.fill_rect(0, 0, 319, 62, kSky);
  p.fill_circle(40, 14, 9, kYellow);
  p.fill_rect(0, 52, 319, 62, kBrown);
  // A temple: steps, eight columns and a pediment.
  p.fill_rect(90, 48, 230, 52, kGrey);
  // The columns are 7 wide at a pitch of 17, from 98..104 to 217..223, inside the steps at
  // 90..230.
  for (int c = 0; c < 8; ++c) p.fill_rect(98 + c * 17, 24, 104 + c * 17, 47, kWhite);
  p.fill_rect(92, 20, 228, 23, kGrey);
  fill_peak(p, 160, 4, 68, 15, kWhite);
  // The comma operator draws both a wall and its red roof for each of the three houses.
  for (int x : {20, 260, 290}) p.fill_rect(x, 30, x + 22, 51, kRose), fill_peak(p, x + 11, 22, 14, 8, kRed);
  return p;
}

Picture sky(int k) {
  // Sky 3 uses the orange ramp; the others use the sky ramp.
  Picture p = blank(320, 31, k == 3 ? kOrangeRamp : kSkyRamp);
  // Index 8 + y / 6 runs from 8 at the top to 13 at row 30, which grades the ramp in bands six
  // rows high.
  for (int y = 0; y < 31; ++y) p.fill_rect(0, y, 319, y, static_cast<uint8_t>(8 + y / 6));
  // Sky k has 3 + k clouds, each made of three overlapping circles in colour 15. Their positions
  // come from the formula, and x wraps modulo 320.
  for (int c = 0; c < 3 + k; ++c) {
    const int x = (40 + c * 97 + k * 53) % 320, y = 6 + (c * 7 + k * 3) % 14;
    p.fill_circle(x, y, 5, 15);
    p.fill_circle(x + 7, y + 1, 6, 15);
    p.fill_circle(x + 15, y, 4, 15);
  }
  if (k == 0) p.fill_circle(280, 9, 6, 15);
  return p;
}

Picture background(int kind) {
  // kind picks its ramp here, so it must be below kDemoBackgrounds.
  const uint8_t sets[kDemoBackgrounds] = {kBrownRamp, kGreenRamp, kYellowRamp, kBlueRamp};
  Picture p = blank(320, 31, sets[kind]);
  // Kind 3 has no peaks: it is a band of colour 9 with short strokes every 23 columns.
  if (kind == 3) {
    p.fill_rect(0, 22, 319, 30, 9);
    for (int x = 0; x < 320; x += 23) p.fill_rect(x, 25 + x % 3, x + 8, 25 + x % 3, 13);
    return p;
  }
  for (int i = 0; i < 9; ++i) {
    // Kind 0 has tall peaks (tops at rows 4..12), capped with colour 15 below; the other kinds
    // have low hills (tops at rows 14..19). Height 30 - top always ends a peak on the bottom row.
    const int x = 18 + i * 37, top = kind == 0 ? 4 + (i * 5) % 9 : 14 + (i * 3) % 6;
    fill_peak(p, x, top, kind == 2 ? 40 : 26, 30 - top, static_cast<uint8_t>(6 + i % 3));
    if (kind == 0) fill_peak(p, x, top, 4, 4, 15);
  }
  return p;
}

Picture foreground(int province) {
  Picture p = blank(320, 32);
  // Provinces 22 and above use the southern palette, the same cut-off that gives leaders the
  // darker skin.
  const bool south = province >= 22;
  p.fill_rect(0, 0, 319, 31, south ? kYellow : kGreen);
  p.fill_rect(0, 0, 319, 1, south ? kBrown : kLeaf);
  // Gives 2 to 5 huts, starting x within 20..279.
  const int huts = 2 + province % 4;
  for (int h = 0; h < huts; ++h) {
    const int x = 20 + ((h * 71 + province * 29) % 260);
    p.fill_rect(x, 12, x + 18, 25, south ? kWhite : kBrown);
    fill_peak(p, x + 9, 3, 12, 9, south ? kRose : kRed);
    p.fill_rect(x + 7, 18, x + 11, 25, kBlack);
  }
  for (int t = 0; t < 3; ++t) {
    const int x = (province * 47 + t * 113) % 300 + 8;
    p.fill_rect(x, 18, x + 2, 28, kBrown);
    p.fill_circle(x + 1, 15, 6, south ? kGreen : kLeaf);
  }
  return p;
}

// A leader from the chest up, behind the window onto the scenery.
Picture leader(int province) {
  Picture p = blank(96, 66);
  p.hot_x = -1;
  p.hot_y = -1;
  const uint8_t robes[] = {kRed, kBlue, kGreen, kTeal, kBrown, kDark, kPink, kCyan};
  const uint8_t hairs[] = {kBlack, kBrown, kYellow, kGrey, kRed};
  // Robe and hair cycle through province % 8 and province % 5.
  const uint8_t robe = robes[province % 8], hair = hairs[province % 5];
  const uint8_t skin = province >= 22 ? kBrown : kRose;
  const bool queen = province == kRomanceProvince;
  // The robe widens by one pixel per side on each of the 22 rows from row 44.
  for (int r = 0; r < 22; ++r) p.fill_rect(24 - r, 44 + r, 72 + r, 44 + r, robe);
  p.fill_rect(42, 36, 54, 46, skin);
  // The queen's long hair is drawn before the face so the face covers its middle.
  if (queen) p.fill_rect(28, 14, 68, 52, hair);
  p.fill_circle(48, 24, 14, skin);
  p.fill_rect(35, 8, 61, 14, hair);
  p.fill_rect(42, 21, 44, 23, kBlack);
  p.fill_rect(52, 21, 54, 23, kBlack);
  p.fill_rect(44, 31, 52, 32, queen ? kRed : kBlack);
  if (!queen && province % 3 == 0) p.fill_rect(38, 32, 58, 40, hair);  // a beard
  // Odd provinces and the queen wear a crown: a band plus four small points.
  if (province % 2 == 1 || queen) {
    p.fill_rect(36, 4, 60, 8, kYellow);
    for (int c = 0; c < 4; ++c) fill_peak(p, 38 + c * 7, 0, 2, 4, kYellow);
  }
  p.fill_rect(30, 52, 66, 53, kYellow);
  return p;
}

// A bar of the panel frames at (dx, dy) from the frame's anchor.
Picture bar(int dx, int dy, int width, int height) {
  Picture p = blank(width, height, kBrownRamp);
  p.fill_rect(0, 0, width - 1, height - 1, 10);
  p.frame_rect(0, 0, width - 1, height - 1, 4);
  // The hot spot is the negated offset, as the frames' comments place each bar at (dx, dy) from
  // its anchor.
  p.hot_x = static_cast<int16_t>(-dx);
  p.hot_y = static_cast<int16_t>(-dy);
  return p;
}

void add_tab_bank(ArchiveBuilder& mnego) {
  SpriteBankBuilder tab;
  // Frames 0..3 frame the text panel (columns 117..307, rows 82..192) from (113, 79).
  tab.add_frame(bar(0, 0, 199, 3));
  // From anchor (113, 79), the top and bottom bars take rows 79..81 and 193..195, and the side
  // bars take columns 113..116 and 308..311, just outside the panel.
  tab.add_frame(bar(0, 114, 199, 3));
  tab.add_frame(bar(0, 0, 4, 117));
  tab.add_frame(bar(195, 0, 4, 117));
  // Frames 4..7 frame the reply menu from its corner (14, 155).
  tab.add_frame(bar(-4, -4, 94, 3));
  tab.add_frame(bar(-4, 39, 94, 3));
  tab.add_frame(bar(-4, -4, 3, 46));
  tab.add_frame(bar(87, -4, 3, 46));
  tab.add_to(mnego, "tab", true);
}

Picture general_walking() {
  Picture p = blank(16, 50);
  p.fill_circle(8, 6, 5, kRose);
  p.fill_rect(3, 0, 13, 3, kYellow);
  p.fill_rect(2, 12, 14, 34, kRed);
  p.fill_rect(3, 35, 6, 49, kBrown);
  p.fill_rect(10, 35, 13, 49, kBrown);
  return p;
}

Picture queen_waiting() {
  Picture p = blank(96, 64);
  p.fill_rect(0, 0, 95, 63, kBlue);
  p.fill_circle(84, 10, 7, kWhite);
  // Twelve stars are spread by the modular formula over the top 40 rows.
  for (int s = 0; s < 12; ++s) p.set((s * 37) % 96, (s * 23) % 40, kYellow);
  p.fill_rect(0, 56, 95, 63, kDark);
  // The queen stands right of the general's path (columns 228..270).
  p.fill_circle(58, 16, 6, kRose);
  p.fill_rect(51, 8, 65, 12, kYellow);
  p.fill_rect(50, 23, 66, 55, kPink);
  return p;
}

void add_love_banks(ArchiveBuilder& mnego) {
  SpriteBankBuilder love1;
  // A 1 × 1 clear frame fills index 0, so the queen is frame 1, the general frame 2 and the hearts
  // frames 3..15.
  love1.add_frame(blank(1, 1));
  love1.add_frame(queen_waiting());
  love1.add_frame(general_walking());
  for (int k = 0; k < 13; ++k) {  // a heart that grows over the strip
    Picture h = blank(40, 36);
    // The heart's radius grows from 3 to 15 across the thirteen frames.
    fill_heart(h, 20, 10, 3 + k, kRed);
    love1.add_frame(h);
  }
  love1.add_to(mnego, "love1", false);

  SpriteBankBuilder love2;
  Picture smiling = leader(kRomanceProvince);
  // The heart sits in the leader picture's top right corner, at (80, 10).
  fill_heart(smiling, 80, 10, 6, kRed);
  love2.add_frame(smiling);
  Picture hall = blank(320, 63);
  hall.fill_rect(0, 0, 319, 62, kBrown);
  hall.fill_rect(0, 44, 319, 62, kDark);
  hall.fill_rect(40, 36, 280, 44, kYellow);  // the table
  for (int c = 0; c < 9; ++c) hall.fill_circle(56 + c * 26, 30, 5, c % 2 ? kRose : kGrey);
  for (int t = 0; t < 3; ++t) hall.fill_circle(20 + t * 140, 10, 4, kYellow);
  love2.add_frame(hall);
  Picture together = blank(320, 63);
  together.fill_rect(0, 0, 319, 62, kBlue);
  together.fill_rect(0, 52, 319, 62, kGreen);
  together.fill_circle(140, 18, 7, kRose);
  together.fill_rect(132, 28, 148, 52, kPink);
  together.fill_rect(132, 10, 148, 13, kYellow);
  together.fill_circle(170, 18, 7, kRose);
  together.fill_rect(162, 28, 178, 52, kRed);
  for (int k = 0; k < 5; ++k) fill_heart(together, 40 + k * 60, 8 + (k % 2) * 10, 4, kRed);
  love2.add_frame(together);
  Picture wink = blank(4, 3);
  wink.fill_rect(0, 1, 3, 1, kBlack);
  // As with bar, the negative hot spot places the wink at offset (136, 16) from its anchor.
  wink.hot_x = -136;
  wink.hot_y = -16;
  love2.add_frame(wink);
  love2.add_to(mnego, "love2", false);
}

}  // namespace

// The pictures are stored: packing them would slow every test that writes the
// demo directory, and the tab bank and the phrase tables are packed already.
void add_talks_pictures(ArchiveBuilder& mnego) {
  add_picture(mnego, "rome.vtp", rome_strip(), false);
  for (int k = 0; k < 4; ++k) add_picture(mnego, "sky" + std::to_string(k) + ".vtp", sky(k), false);
  // The four backgrounds are named negbgA to negbgD.
  for (int b = 0; b < kDemoBackgrounds; ++b)
    add_picture(mnego, std::string("negbg") + static_cast<char>('A' + b) + ".vtp", background(b), false);
  for (int p = 1; p < kWorldProvinces; ++p) {
    // Province 1 maps to 'A'. Because the loop starts at 1, province 0 gets no foreground or
    // leader.
    const char letter = static_cast<char>(0x40 + p);
    add_picture(mnego, std::string("negfg") + letter + ".vtp", foreground(p), false);
    add_picture(mnego, std::string("leader") + letter + ".vtp", leader(p), false);
  }
  add_tab_bank(mnego);
  add_love_banks(mnego);
}

}  // namespace gamedata

/*
 * Draws the demo sea battle's pictures in code and writes its tables and texts. Ships are drawn by
 * ship_colour in ship coordinates (a along the keel, b across), reached from screen offsets
 * through to_ship. sprite paints any such colour function around a hot spot. add_navl_members and
 * add_mnaval_members put these pictures into sprite banks, while write_demo_naval_tables writes
 * the geometry, rules, names, texts and flagship menu into the image. Frames and tables use the
 * same kShips sizes and heading vectors, so sinking rectangles, hull shape tables, grapple offsets
 * and frames agree. open_demo_naval_archive builds both member sets into one archive in memory.
 */
#include "gamedata/demo/naval_battle.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battles/naval_state.h"
#include "gamedata/demo/fleets_and_taxes.h"
#include "gamedata/menu_builder.h"
#include "gamedata/sprite_builder.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kClear = 5;  // the sprites' transparent colour
// The basic colours, of the pictures' set.
constexpr uint8_t kBlack = 0, kRed = 4, kBrown = 6, kGrey = 7, kDarkGrey = 8, kCyan = 11, kPink = 12,
                  kYellow = 14, kWhite = 15;

// Length along the keel and beam across it, in the pixels that ship_colour draws.
struct ShipDesign {
  int length, beam;
};
const ShipDesign kShips[kShipTypes] = {{26, 8}, {34, 10}, {42, 12}};

// Heading h turns by h·π/8, so sixteen steps make a full turn. Heading 0 gives forward (0,-1),
// straight up the screen; heading 4 gives (1,0), to the right.
double forward_x(double h) { return std::sin(h * kPi / 8); }
double forward_y(double h) { return -std::cos(h * kPi / 8); }
// std::lround rounds halves away from zero, so -2.5 becomes -3.
int rounded(double v) { return static_cast<int>(std::lround(v)); }

// The colour of a ship seen from above at (a, b): a along the keel towards the
// bow, b across it towards starboard; -1 for the sea. `sunk_from` hides the
// part of the ship astern of it (the water closing over a sinking ship).
int ship_colour(int type, double a, double b, double sunk_from = -1e9) {
  // The sunk_from test comes first, so water covers everything astern of it, ram and sail
  // included.
  const ShipDesign& d = kShips[type];
  double half = d.length / 2.0;
  if (a < sunk_from) return -1;
  // The ram sticks out three pixels past the bow and is three pixels wide (|b| <= 1).
  if (a > half && a <= half + 3 && std::fabs(b) <= 1) return kDarkGrey;  // the ram
  // The yard lies slightly forward of midships; for type 0 (length 26) it is at a = 1.3. The sail
  // reaches two pixels beyond the hull's half-beam on each side.
  double yard = a - d.length * 0.05;
  if (std::fabs(yard) < 1.2 && std::fabs(b) <= d.beam / 2.0 + 2) return kWhite;  // sail on its yard
  if (a > half || a < -half) return -1;
  // The hull narrows to a point over its front half and is cut blunt at the stern. For type 0
  // (half 13, beam 8): at a = 13 the taper is 0, at a = 6.5 it is 1, and at a = -13 it is 0.35, so
  // the stern is 1.4 pixels to each side.
  double taper = std::min({1.0, (half - a) / (half * 0.5), (a + half) / 3 + 0.35});
  double hb = d.beam / 2.0 * taper;
  if (std::fabs(b) > hb) return -1;
  // The outer 1.3 pixels of the width form the black outline.
  if (std::fabs(b) > hb - 1.3) return kBlack;
  // The cabin sits between 2 and 7 pixels from the stern, inside the outline.
  if (a < -half + 7 && a > -half + 2 && std::fabs(b) < hb - 2) return kYellow;  // the stern cabin
  return kBrown;
}

// A frame of the sea's transparent colour with its hot spot.
Picture blank_frame(int w, int h, int hot_x = 0, int hot_y = 0) {
  Picture p(w, h, kClear);
  p.transparent = kClear;
  p.hot_x = static_cast<int16_t>(hot_x);
  p.hot_y = static_cast<int16_t>(hot_y);
  return p;
}

// Paints a picture through a colour function of local coordinates (dx, dy)
// from its hot spot.
Picture sprite(int w, int h, int hot_x, int hot_y, const std::function<int(double, double)>& colour_at) {
  Picture p = blank_frame(w, h, hot_x, hot_y);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The colour function gets offsets from the hot spot; a negative result leaves the pixel
      // transparent.
      int c = colour_at(x - hot_x, y - hot_y);
      if (c >= 0) p.set(x, y, static_cast<uint8_t>(c));
    }
  return p;
}

// Ship coordinates of a screen offset for heading h.
void to_ship(double h, double dx, double dy, double& a, double& b) {
  // a is the offset's projection on the forward vector (fx, fy), and b its projection on the
  // starboard vector (-fy, fx). At heading 0 starboard is (1,0), to the right; at heading 4 it is
  // (0,1), down.
  double fx = forward_x(h), fy = forward_y(h);
  a = dx * fx + dy * fy;
  b = -dx * fy + dy * fx;
}

Picture hull_frame(int type, int heading) {
  // The side is the length plus nine, with the hot spot at the centre, so the ram (half + 3) and
  // the sail fit in every rotation. Type 2 gives a 51-pixel square with hot spot 25, and its ram
  // reaches 24.
  int size = kShips[type].length + 9;
  return sprite(size, size, size / 2, size / 2, [&](double dx, double dy) {
    double a, b;
    to_ship(heading, dx, dy, a, b);
    return ship_colour(type, a, b);
  });
}

// Points along a segment, for thin lines in pictures.
void line(Picture& p, double x0, double y0, double x1, double y1, uint8_t colour) {
  // Thirty-three evenly spaced points, so lines up to about 32 pixels long show no gaps.
  for (int i = 0; i <= 32; ++i)
    p.set(rounded(x0 + (x1 - x0) * i / 32), rounded(y0 + (y1 - y0) * i / 32), colour);
}

// Five oars a side; stroke 6 is the oars at rest, 0..5 one stroke.
Picture oar_frame(int heading, int stroke) {
  Picture p = blank_frame(35, 35, 17, 17);
  double fx = forward_x(heading), fy = forward_y(heading);
  // Strokes 0..5 sweep the oars through one sine cycle of ±0.55 rad; stroke 1 gives 0.55·sin(π/3)
  // ≈ 0.48. Stroke 6 gives angle 0, the same pose as stroke 0.
  double angle = stroke == 6 ? 0 : 0.55 * std::sin(2 * kPi * stroke / 6);
  for (int i = 0; i < 5; ++i)
    for (int side : {-1, 1}) {
      // The looms sit at a = -10, -5, 0, 5, 10, three pixels off the keel. The blade tip lies 11
      // pixels out, swung fore or aft by the angle.
      double a0 = -10 + 5 * i, b0 = side * 3;
      double a1 = a0 - 11 * std::sin(angle), b1 = side * (3 + 11 * std::cos(angle));
      // The inverse of to_ship: screen point = hot spot 17 + a·forward + b·starboard.
      auto sx = [&](double a, double b) { return 17 + a * fx - b * fy; };
      auto sy = [&](double a, double b) { return 17 + a * fy + b * fx; };
      line(p, sx(a0, b0), sy(a0, b0), sx(a1, b1), sy(a1, b1), kYellow);
      p.set(rounded(sx(a1, b1)), rounded(sy(a1, b1)), kWhite);
    }
  return p;
}

double dist(double x, double y) { return std::sqrt(x * x + y * y); }

void add_bank(ArchiveBuilder& archive, const char* name, const std::vector<Picture>& frames) {
  SpriteBankBuilder bank;
  for (const Picture& f : frames) bank.add_frame(f);
  bank.add_to(archive, name, true);
}

std::vector<Picture> effect_frames() {
  std::vector<Picture> frames;
  // 0..31: the missile, a stone with a burning trail, two frames a heading.
  for (int flicker = 0; flicker < 2; ++flicker)
    for (int h = 0; h < kHeadings; ++h)
      frames.push_back(sprite(11, 11, 5, 5, [&](double dx, double dy) {
        double a, b;
        to_ship(h, dx, dy, a, b);
        // A stone 1.6 pixels in radius at the centre. Behind it, between a = -5 and -1, is a trail
        // that is red in its far half. The second flicker frame widens the trail by half a pixel.
        if (dist(dx, dy) <= 1.6) return int{kDarkGrey};
        if (a < -1 && a > -5 && std::fabs(b) < 1 + (flicker ? 0.5 : 0)) return int{a < -3 ? kRed : kYellow};
        return -1;
      }));
  // 32..47: a volley of arrows flying along the heading.
  for (int h = 0; h < kHeadings; ++h)
    frames.push_back(sprite(13, 13, 6, 6, [&](double dx, double dy) {
      double a, b;
      to_ship(h, dx, dy, a, b);
      for (int k = -2; k <= 2; ++k) {
        // Five arrows two pixels apart in a chevron: a0 = 1 - |k|, so the middle arrow leads and
        // the outer ones trail by two. Each arrow is five pixels long, with its last pixel (the
        // head) white.
        double a0 = 1 - std::abs(k);
        if (std::fabs(b - 2 * k) < 0.6 && a > a0 - 3 && a < a0 + 2) return int{a > a0 + 1 ? kWhite : kBlack};
      }
      return -1;
    }));
  // 48..50: fire on deck.
  for (int f = 0; f < 3; ++f)
    frames.push_back(sprite(11, 11, 5, 5, [&](double dx, double dy) {
      // The flame's centre moves between frames: dx = 1 in frame 0, dy = -1 in frame 1, dx = -1 in
      // frame 2. The red fringe is a parity speckle.
      double r = dist(dx + (f - 1), dy - (f == 1 ? 1 : 0));
      if (r < 1.5) return int{kYellow};
      if (r < 3) return int{kPink};
      if (r < 4 && (static_cast<int>(dx * 3 + dy * 5 + f) & 1)) return int{kRed};
      return -1;
    }));
  // 51..57: the splash, a ring that spreads and fades.
  for (int k = 0; k < 7; ++k)
    frames.push_back(sprite(17, 17, 8, 8, [&](double dx, double dy) {
      double r = dist(dx, dy);
      // The ring's radius is 1 + k. It is white for the first four frames and cyan for the rest,
      // and the first two frames also fill the centre.
      if (std::fabs(r - (1 + k)) < 0.7) return int{k < 4 ? kWhite : kCyan};
      if (k < 2 && r < 1) return int{kWhite};
      return -1;
    }));
  // 58..65: the grapple thrown in eight directions, a line with a hook.
  for (int f = 0; f < 8; ++f) {
    Picture p = blank_frame(33, 33, 16, 16);
    // Frame f uses heading 2f, so eight frames cover the sixteen headings in steps of two. A
    // 14-pixel line ends in a four-pixel crossbar at right angles, the hook.
    double fx = forward_x(2 * f), fy = forward_y(2 * f);
    line(p, 16, 16, 16 + 14 * fx, 16 + 14 * fy, kDarkGrey);
    double tx = 16 + 14 * fx, ty = 16 + 14 * fy;
    line(p, tx - 2 * fy, ty + 2 * fx, tx + 2 * fy, ty - 2 * fx, kBlack);
    frames.push_back(p);
  }
  return frames;
}

std::vector<Picture> boarding_frames() {
  std::vector<Picture> frames;
  for (int f = 0; f < 3; ++f)
    frames.push_back(sprite(31, 21, 15, 10, [&](double dx, double dy) {
      // A cloud stretched 1.5 times wider than tall, with an edge bent by the wobble. It is grey
      // outside, white in the middle ring and dark at the core, with roughly one cell in 17 as a
      // yellow spark.
      double wobble = std::sin(dx * 0.7 + f * 2.1) * 2 + std::cos(dy * 0.9 + f) * 1.5;
      double r = dist(dx / 1.5, dy) + wobble;
      if (r > 9) return -1;
      int spark = (static_cast<int>(dx) * 7 + static_cast<int>(dy) * 13 + f * 5) % 17;
      if (spark == 0) return int{kYellow};
      return int{r > 6 ? kGrey : (r > 3 ? kWhite : kDarkGrey)};
    }));
  return frames;
}

std::vector<Picture> intro_frames() {
  std::vector<Picture> frames;
  for (int f = 0; f < 4; ++f) {
    Picture p = blank_frame(31, 10);
    for (int y = 0; y < 10; ++y) p.set(0, y, kBrown);
    for (int x = 1; x < 31; ++x) {
      // A brown pole in column 0 and a four-row band, yellow in its second row. The band's wave
      // shifts by π/2 each frame, so four frames make one full cycle.
      int top = 2 + rounded(1.5 * std::sin(x / 5.0 - f * kPi / 2));
      for (int y = top; y < top + 4; ++y) p.set(x, y, y == top + 1 ? kYellow : kRed);
    }
    frames.push_back(p);
  }
  return frames;
}

// The sinking rectangle of a type: the hull lying across the sea with its
// oars, and the ripples.
Rect sinking_rect(int type) {
  const ShipDesign& d = kShips[type];
  // The rectangle extends half the length plus 5 to each side and 16 up and down. For type 0, hx =
  // 18, giving a 37 × 33 frame with its hot spot in the centre.
  auto hx = static_cast<int16_t>(d.length / 2 + 5), hy = static_cast<int16_t>(16);
  return {static_cast<int16_t>(-hx), static_cast<int16_t>(-hy), hx, hy};
}

constexpr int kSinkingFrameCount = 8;

std::vector<Picture> sinking_frames(int type) {
  Rect r = sinking_rect(type);
  int w = r.x1 - r.x0 + 1, h = r.y1 - r.y0 + 1;
  double half = kShips[type].length / 2.0;
  std::vector<Picture> frames;
  for (int n = 0; n < kSinkingFrameCount; ++n)
    frames.push_back(sprite(w, h, -r.x0, -r.y0, [&](double dx, double dy) {
      // Heading 4: the bow points east, the stern goes down first.
      double water = -half + n * (2 * half + 4) / (kSinkingFrameCount - 1);
      int c = ship_colour(type, dx, dy, water);
      if (c >= 0) return c;
      // ring is zero only on the keel line ahead of the water, so that line stays clear inside the
      // five-pixel band of foam.
      double ring = std::fabs(dy) + std::max(0.0, water - dx) * 0.15;
      if (dx > water - 4 && dx < water + 1 && std::fabs(dy) < kShips[type].beam / 2.0 + 2 && ring > 0)
        return int{kWhite};
      // Cyan speckle on the water that has closed astern, from the second frame on.
      if (n > 0 && (static_cast<int>(dx * 3 + dy * 7 + n) % 11 == 0) && dx < water) return int{kCyan};
      return -1;
    }));
  return frames;
}

std::vector<Picture> survivor_frames() {
  std::vector<Picture> frames;
  for (int f = 0; f < 8; ++f) {
    Picture p = blank_frame(11, 7, 5, 3);
    p.fill_rect(1, 4, 9, 5, kBrown);  // a spar of the wreck
    for (int man : {3, 7}) {
      p.set(man, 3, kPink);
      // Each man cycles through four arm poses, arm < 2 to the left and otherwise to the right,
      // raised a row on odd poses. Offsetting by the man's column keeps the two out of step.
      int arm = (f + man) % 4;
      p.set(man + (arm < 2 ? -1 : 1), arm % 2 ? 2 : 3, kPink);
    }
    // A white splash at the spar's end on odd frames.
    if (f % 2) p.set(0, 5, kWhite);
    frames.push_back(p);
  }
  return frames;
}

// The sea picture: sky, a coast, the sun and two galleys over waves whose
// colours the intro cycles.
constexpr uint8_t kWaveEntries = 240;     // six entries cycled
// write_rules lists these palette entries, 240..245 and 246..250, as the ones the intro cycles, so
// the waves painted with them move.
constexpr uint8_t kGlitterEntries = 246;  // five entries cycled

Bytes sea_picture() {
  // put clips to 320 × 200 and writes one palette index per byte.
  Bytes page(kRawPictureSize, 0);
  auto put = [&page](int x, int y, uint8_t c) {
    if (x >= 0 && x < 320 && y >= 0 && y < 200) page[static_cast<size_t>(y * 320 + x)] = c;
  };
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t c;
      // Sky entries run from 159 at the top to 150 just above the horizon. The sea runs from 170
      // at row 40 down to 162 at the bottom row.
      if (y < 40) c = static_cast<uint8_t>(144 + 15 - y / 4);  // sky, lighter at the horizon
      else c = static_cast<uint8_t>(160 + 10 - std::min(9, (y - 40) / 18));  // the sea darkens
      put(x, y, c);
    }
  for (int x = 0; x < 120; ++x)  // the coast on the horizon
    for (int y = 40 - static_cast<int>(8 * std::sin(x / 38.0) + 4); y < 40; ++y) put(x, y, 230);
  for (int y = 0; y < 40; ++y)
    for (int x = 240; x < 290; ++x)
      if (dist(x - 265, y - 22) < 10) put(x, y, kYellow);
  // Wave dashes every third row, 23 pixels apart, with a row offset (y·37) % 23 so that rows do
  // not line up. Dashes lengthen with depth, from 6 pixels at row 44 to 9 at row 199. Within the
  // glitter area below the sun they use the glitter entries.
  for (int y = 44; y < 200; y += 3)
    for (int x = (y * 37) % 23; x < 320; x += 23) {
      bool glitter = x > 235 && x < 295 && y < 90;
      for (int k = 0; k < 5 + y / 40; ++k)
        put(x + k, y, glitter ? static_cast<uint8_t>(kGlitterEntries + (x + y) % 5)
                              : static_cast<uint8_t>(kWaveEntries + (x / 7 + y / 3) % 6));
    }
  // Two galleys under oars, three times the duel's size.
  struct Galley {
    int x, y, type, heading;
  };
  for (const Galley& g : {Galley{110, 125, 2, 3}, Galley{225, 160, 1, 13}})
    for (int y = -70; y <= 70; ++y)
      for (int x = -70; x <= 70; ++x) {
        double a, b;
        to_ship(g.heading, x / 3.0, y / 3.0, a, b);
        int c = ship_colour(g.type, a, b);
        if (c < 0) {
          // Where the hull leaves sea, yellow oar bars are drawn at the five oar positions, 3 to
          // 14 pixels off the keel.
          for (int i = 0; i < 5 && c < 0; ++i)
            if (std::fabs(a - (-10 + 5 * i)) < 0.5 && std::fabs(b) < 14 && std::fabs(b) > 3) c = kYellow;
        }
        if (c >= 0) put(g.x + x, g.y + y, static_cast<uint8_t>(c));
      }
  // The pennant's field in the corner, and the title.
  for (int y = 0; y < 18; ++y)
    for (int x = 35; x < 72; ++x) put(x, y, (y == 0 || y == 17 || x == 35 || x == 71) ? 0 : 128);
  Picture title(200, 30, kClear);
  title.label(0, 0, "SEA BATTLE", kWhite, 3);
  title.label(52, 20, "PRESS A KEY", kYellow, 1);
  // The title is lettered on a scratch picture filled with kClear, and only its other pixels are
  // copied, so the sea shows between the letters.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      if (title.pixel(x, y) != kClear) put(110 + x, 6 + y, title.pixel(x, y));
  return page;
}

void text_ptr(ImageBuilder& image, uint16_t slot, std::string_view text) {
  image.u16(slot, image.alloc_text(text));
}

// One byte per value; negatives wrap, so -1 is stored as 255.
void table(ImageBuilder& image, uint16_t at, std::initializer_list<int> values) {
  uint16_t off = at;
  for (int v : values) image.u8(off++, static_cast<uint8_t>(v));
}

// Two bytes per value, signed.
void table16(ImageBuilder& image, uint16_t at, std::initializer_list<int> values) {
  uint16_t off = at;
  for (int v : values) {
    image.i16(off, static_cast<int16_t>(v));
    off = static_cast<uint16_t>(off + 2);
  }
}

void write_geometry(ImageBuilder& image) {
  for (int h = 0; h < kHeadings; ++h) {
    // Step vectors in 1/256 pixel: heading 0 gives (0, -256), and heading 2 gives (181, -181),
    // since 256·sin(π/4) ≈ 181.02.
    image.i16(static_cast<uint16_t>(kHeadingStepX + 2 * h), static_cast<int16_t>(rounded(256 * forward_x(h))));
    image.i16(static_cast<uint16_t>(kHeadingStepY + 2 * h), static_cast<int16_t>(rounded(256 * forward_y(h))));
    image.u8(static_cast<uint16_t>(kCircleSetByHeading + h), static_cast<uint8_t>(5 * h));
    // Seven per heading, matching the seven oar frames per heading that add_navl_members draws.
    image.u8(static_cast<uint16_t>(kOarFrameByHeading + h), static_cast<uint8_t>(7 * h));
    // A survivor backs away astern.
    image.u8(static_cast<uint16_t>(kBackAwayDx + h), static_cast<uint8_t>(rounded(-2 * forward_x(h))));
    image.u8(static_cast<uint16_t>(kBackAwayDy + h), static_cast<uint8_t>(rounded(-2 * forward_y(h))));
    image.u8(static_cast<uint16_t>(kVolleyCircleDx + h), 0);
    image.u8(static_cast<uint16_t>(kVolleyCircleDy + h), 0);
    image.u8(static_cast<uint16_t>(kVolleyCircleRadius + h), 6);
  }
  for (int t = 0; t < kShipTypes; ++t) {
    image.u8(static_cast<uint16_t>(kCircleSetByType + t), static_cast<uint8_t>(80 * t));
    Rect r = sinking_rect(t);
    table16(image, static_cast<uint16_t>(kSinkingRects + 8 * t), {r.x0, r.y0, r.x1, r.y1});
    image.i16(static_cast<uint16_t>(kSinkingFrames + 2 * t), kSinkingFrameCount);
  }
  // 240 = 3 types × 16 headings × 5 points and 48 = 3 × 16, the sizes of the five tables
  // demo_hull_shapes builds over sixteen headings.
  table(image, kHullTableLengths, {240, 240, 240, 48, 48});
  // Grapples leave from midships on the side the enemy lies, eight directions.
  for (int t = 0; t < kShipTypes; ++t)
    for (int h = 0; h < kHeadings; ++h) {
      double half_beam = kShips[t].beam / 2.0;
      for (int side : {-1, 1}) {
        // out points 90° to port (side -1) or starboard, masked into 0..15. For type 0 (half-beam
        // 4) at heading 0, the right side gives out 4, offset (4, 0); the left gives out 12,
        // offset (-4, 0), stored as 252.
        int out = (h + 4 * side) & 15;
        // Sixteen entries per type, by heading.
        auto i = static_cast<uint16_t>(16 * t + h);
        image.u8(static_cast<uint16_t>((side < 0 ? kGrappleDxLeft : kGrappleDxRight) + i),
                 static_cast<uint8_t>(rounded(half_beam * forward_x(out))));
        image.u8(static_cast<uint16_t>((side < 0 ? kGrappleDyLeft : kGrappleDyRight) + i),
                 static_cast<uint8_t>(rounded(half_beam * forward_y(out))));
        // The frame depends only on the heading, so it is written once, on the first type.
        if (t == 0)
          image.u8(static_cast<uint16_t>((side < 0 ? kGrappleFramesLeft : kGrappleFramesRight) + h),
                   static_cast<uint8_t>(((out + 1) / 2) & 7));
      }
    }
  for (int f = 0; f < 8; ++f) {
    // The same 14-pixel tip as the grapple frames in effect_frames.
    image.u8(static_cast<uint16_t>(kGrappleTipDx + f), static_cast<uint8_t>(rounded(14 * forward_x(2 * f))));
    image.u8(static_cast<uint16_t>(kGrappleTipDy + f), static_cast<uint8_t>(rounded(14 * forward_y(2 * f))));
  }
}

void write_rules(ImageBuilder& image) {
  // Two x, y pairs at the same height, 152 pixels apart.
  table16(image, kStartPositions, {236, 92, 84, 92});
  table(image, kHullByType, {40, 50, 60});
  table(image, kComputerSkillBonus, {0, 5, 10, 15});
  table(image, kPlayerSkillBonus, {15, 10, 5, 0});
  // Three rows of five, by type and then level. Level 0 is speed 0 in every row, and the largest
  // speed is 7.
  table(image, kSpeedByTypeAndLevel, {0, 2, 4, 6, 7, 0, 1, 3, 5, 6, 0, 1, 2, 4, 5});
  // Eight entries, one for each speed value 0..7 that kSpeedByTypeAndLevel holds.
  table(image, kPixelsPerStep, {0, 1, 1, 1, 1, 1, 2, 2});
  table(image, kTicksPerStep, {8, 10, 7, 5, 4, 3, 5, 4});
  table(image, kTurnTicks, {5, 7, 9});
  table(image, kLevelTicks, {25, 35, 45});
  table(image, kRowingSongs, {13, 14, 14, 15, 15});
  table(image, kComputerBorderBit, {8, 4});  // the computer's, then the player's
  table(image, kRightEdgeHeading, {4, 8, 12, 0});  // right, bottom, left, top
  table(image, kContactBits, {2, 1});
  // The player's ships' chances by difficulty and type; also the rams' power.
  table(image, kPlayerShipChance, {16, 18, 20, 13, 15, 17, 10, 12, 14, 8, 10, 12});
  table(image, kPlayerShipChanceSunk, {10, 11, 12, 8, 9, 10, 6, 7, 8, 5, 6, 7});
  table(image, kExtraRolls, {6, 4, 3, 2});
  table(image, kPlayerArrowChance, {35, 30, 25, 20});
  table(image, kComputerArrowChance, {15, 20, 25, 30});
  table(image, kPlayerMissileDamage, {18, 15, 12, 10});
  table(image, kComputerMissileDamage, {8, 10, 12, 15});
  // Sixteen entries; for k from 1 to 7, entry k equals entry 16 - k.
  table(image, kMissileRangeDivisor, {0, 12, 10, 8, 8, 8, 10, 12, 6, 12, 10, 8, 8, 8, 10, 12});
  // -1 is stored as 255. Entries 1..7 turn one way, 9..15 the other, and 0 and 8 not at all.
  table(image, kCaptainTurns, {0, -1, -1, -1, -1, -1, -1, -1, 0, 1, 1, 1, 1, 1, 1, 1});
  for (int h = 0; h < kHeadings; ++h) {
    image.u8(static_cast<uint16_t>(kCaptainFactorX + h), 1);
    image.u8(static_cast<uint16_t>(kCaptainFactorY + h), 1);
    image.u8(static_cast<uint16_t>(kCaptainGeometricTurn + h), 0);
  }
  image.u8(kIntroCounterA, 0);
  image.u8(kIntroCounterB, 0);
  // The counters start at 0, and the entry lists name exactly the palette entries the sea picture
  // uses for waves and glitter.
  for (int k = 0; k < 6; ++k) image.u16(static_cast<uint16_t>(kIntroEntriesA + 2 * k), static_cast<uint16_t>(kWaveEntries + k));
  for (int k = 0; k < 5; ++k) image.u16(static_cast<uint16_t>(kIntroEntriesB + 2 * k), static_cast<uint16_t>(kGlitterEntries + k));
  // Eighteen values in 0..63, six groups of three to go with the six wave entries; the next table
  // has fifteen, five groups for the five glitter entries.
  table16(image, kIntroColoursA, {0, 10, 40, 0, 16, 48, 8, 24, 56, 20, 36, 62, 8, 24, 56, 0, 16, 48});
  table16(image, kIntroColoursB, {63, 58, 24, 48, 40, 16, 32, 28, 20, 48, 40, 16, 63, 63, 44});
}

void write_names_and_texts(ImageBuilder& image) {
  image.text(kSeaPictureName, "SEA.RAW");
  image.text(kOarsLowName, "OARL");
  image.text(kOarsHighName, "OARH");
  image.text(kEffectsName, "EFFX");
  image.text(kBoardingName, "BORD");
  image.text(kHullTablesName, "HULLS.LZW");
  image.text(kIntroName, "INTR");
  const char* hulls[kShipTypes] = {"HULA", "HULB", "HULC"};
  // Pointers to the three hull bank names that add_mnaval_members uses.
  for (int t = 0; t < kShipTypes; ++t) text_ptr(image, static_cast<uint16_t>(kHullSetNames + 2 * t), hulls[t]);
  text_ptr(image, kSinkingSetName, "XSINK");
  // A, B and C are the first letters of the sinking banks ASINK, BSINK and CSINK, whose remaining
  // letters match XSINK.
  table(image, kSinkingLetters, {'A', 'B', 'C'});
  image.text(kSurvivorsName, "SURV");

  image.text(kStatusTitle, "VS");
  image.text(kCrewLine, "MEN");
  const char* levels[5] = {"OARS UP", "SLOW", "CRUISE", "BATTLE", "RAM SPEED"};
  for (int k = 0; k < 5; ++k) text_ptr(image, static_cast<uint16_t>(kSpeedLevelTexts + 2 * k), levels[k]);
  image.text(kPlayerSinkingFailed, "Your flagship sinks.");
  image.text(kComputerSinkingFailed, "The enemy flagship sinks.");
  image.text(kBreakOffQuestion, "Your flagship is leaving the\nbattle. Turn back and fight on?");
  // End reason 0 shares its text with the talks' notice line: the talks'
  // demo writes it.
  image.text(kEndReasonTexts[1], "Your flagship went down.\n");
  image.text(kEndReasonTexts[2], "The enemy flagship went down.\n");
  image.text(kEndReasonTexts[3], "Both flagships went down.\n");
  image.text(kEnemyFledText, "The enemy flagship fled.\n");
  image.text(kWonFledText, "Without its leader the enemy\nfleet was destroyed.");
  image.text(kLostFledText, "The enemy fought on and\ndestroyed your fleet.");
  image.text(kWonFlagshipSunkText, "Yet your fleet destroyed\nthe enemy's.");
  image.text(kLostFlagshipSunkText, "Your fleet was destroyed.");
  image.text(kWonText, "The enemy fleet was destroyed.\nRome rules the sea!");
  image.text(kLostText, "Your fleet was destroyed.");
  image.text(kBothGoneText, "Both fleets were destroyed.");
  image.text(kBothRemainText, "Both fleets live to fight again.");
  // The summary: "<fleet> met <fleet> off <sea>.\n<end of the duel><outcome>".
  image.u16(kSummaryList, 0);
  text_ptr(image, kSummaryList + 2, " met ");
  image.u16(kSummaryList + 4, 0);
  text_ptr(image, kSummaryList + 6, " off\n");
  image.u16(kSummaryList + 8, 0);
  text_ptr(image, kSummaryList + 10, ".\n\n");
  image.u16(kSummaryList + 12, 0);
  image.u16(kSummaryList + 14, 0);

  text_ptr(image, kBoardingOpenings, "The enemy grapples your flagship\nand his men swarm aboard!\n");
  text_ptr(image, kBoardingOpenings + 2, "Your men storm the enemy flagship!\n");
  text_ptr(image, kBoardingPlayerLost, "Your flagship is taken.");
  text_ptr(image, kBoardingComputerLost, "The enemy flagship is taken.");
  text_ptr(image, kBoardingBothLost, "No man is left standing.");
  // Slot 0 is left zero, and the two texts follow it.
  image.u16(kBoardingMessage, 0);
  text_ptr(image, kBoardingMessage + 2, "The fight rages on deck.\n");
  text_ptr(image, kBoardingMessage + 4, "The ships drift apart.");
  // The encounter fleet of a horde at sea has a name too.
  text_ptr(image, static_cast<uint16_t>(kFleetNames + 2 * 6), "the pirates");
}

void write_type_menu(ImageBuilder& image) {
  for (int t = 0; t < kShipTypes; ++t) {
    text_ptr(image, static_cast<uint16_t>(kTypeLabels + 2 * t), kDemoShipNames[t]);
    // The hotkey is the first character of each ship name, the same keys the menu items get.
    image.u8(static_cast<uint16_t>(kTypeHotkeys + t), static_cast<uint8_t>(kDemoShipNames[t][0]));
  }
  MenuSpec menu;
  menu.box = Rect{100, 70, 219, 130};
  menu.title = "Flagship";
  menu.frame_flags = {1, 0};
  menu.items = stacked_items({kDemoShipNames[0], kDemoShipNames[1], kDemoShipNames[2]},
                             {kDemoShipNames[0][0], kDemoShipNames[1][0], kDemoShipNames[2][0]}, 10, 20, 100, 10, 12);
  write_menu(image, kTypeMenu, menu, kTypeMenuItems);
}

}  // namespace

// Five tables laid end to end: keel point x, keel point y, radius, bow x, bow y. The first three
// get five entries per type and heading, the last two get one. For type 0 at heading 4, the points
// fall at -10.4, -5.2, 0, 5.2, 10.4, giving x = -10, -5, 0, 5, 10 and y = 0, radius 8/2 + 1 = 5,
// and bow (15, 0). Negative values wrap modulo 256.
Bytes demo_hull_shapes() {
  Bytes t[5];
  for (int type = 0; type < kShipTypes; ++type)
    for (int h = 0; h < kHeadings; ++h) {
      const ShipDesign& d = kShips[type];
      for (int k = 0; k < 5; ++k) {
        double a = (k - 2) * d.length / 5.0;
        t[0].push_back(static_cast<uint8_t>(rounded(a * forward_x(h))));
        t[1].push_back(static_cast<uint8_t>(rounded(a * forward_y(h))));
        t[2].push_back(static_cast<uint8_t>(d.beam / 2 + 1));
      }
      double bow = d.length / 2.0 + 2;
      t[3].push_back(static_cast<uint8_t>(rounded(bow * forward_x(h))));
      t[4].push_back(static_cast<uint8_t>(rounded(bow * forward_y(h))));
    }
  Bytes all;
  for (const Bytes& b : t) all.insert(all.end(), b.begin(), b.end());
  return all;
}

void write_demo_naval_tables(ImageBuilder& image) {
  write_geometry(image);
  write_rules(image);
  write_names_and_texts(image);
  write_type_menu(image);
}

void add_navl_members(ArchiveBuilder& navl) {
  navl.add_packed("SEA.RAW", sea_picture());
  std::vector<Picture> low, high;
  for (int h = 0; h < kHeadings; ++h)
    for (int stroke = 0; stroke < 7; ++stroke) (h < 8 ? low : high).push_back(oar_frame(h, stroke));
  add_bank(navl, "OARL", low);
  add_bank(navl, "OARH", high);
}

// Puts the members of both archives into one builder and returns the result of opening it from its
// directory and data bytes.
bool open_demo_naval_archive(Archive& archive) {
  ArchiveBuilder builder;
  add_navl_members(builder);
  add_mnaval_members(builder);
  return open_archive_from_bytes(archive, builder.dir_bytes(), builder.dat_bytes());
}

// Each type gets a hull bank with one frame per heading and a sinking bank of kSinkingFrameCount
// frames. The bank names match those that write_names_and_texts writes into the image.
void add_mnaval_members(ArchiveBuilder& mnaval) {
  const char* hulls[kShipTypes] = {"HULA", "HULB", "HULC"};
  const char* sinking[kShipTypes] = {"ASINK", "BSINK", "CSINK"};
  for (int t = 0; t < kShipTypes; ++t) {
    std::vector<Picture> frames;
    for (int h = 0; h < kHeadings; ++h) frames.push_back(hull_frame(t, h));
    add_bank(mnaval, hulls[t], frames);
    add_bank(mnaval, sinking[t], sinking_frames(t));
  }
  add_bank(mnaval, "EFFX", effect_frames());
  add_bank(mnaval, "BORD", boarding_frames());
  add_bank(mnaval, "INTR", intro_frames());
  add_bank(mnaval, "SURV", survivor_frames());
  mnaval.add_packed("HULLS.LZW", demo_hull_shapes());
}

}  // namespace gamedata

/*
 * Draws the demo's gladiator sprites and arena pictures in code. A fighter is a stick skeleton in
 * figure units, with x forward and y up from the feet; shape_of gives its joints for each pose.
 * Canvas maps those units to pixels using an origin, a scale and an optional mirror. draw_figure
 * paints through Canvas in a fixed order, so later parts cover earlier ones. fighter_pose, the
 * portraits, the plaque and the verdict box's swords all reuse this machinery, while the arena and
 * selection pictures are plain fills. Every sprite starts from blank, which passes kClear and a
 * hot spot to sprite_picture.
 */
#include "gamedata/demo/gladiator_art.h"

#include <algorithm>
#include <cmath>

namespace gamedata {

namespace {

constexpr uint8_t kClear = 5;  // magenta is never drawn in the demo's pictures
constexpr uint8_t kBlack = 0, kBrown = 6, kStone = 7, kDarkStone = 8, kSky = 9, kPink = 13, kGold = 14,
                  kWhite = 15, kGreen = 2, kLightGreen = 10, kDarkRed = 4, kRed = 12;
constexpr uint8_t kSkin = kBrown;
constexpr double kPi = 3.14159265358979;

struct Point {
  double x, y;  // x forward, y up from the feet
};

// Where the limbs of one pose are; the weapon points along `angle` degrees
// (0 forward, 90 up).
struct PoseShape {
  Point hip, neck, head, front_knee, front_foot, back_knee, back_foot, hand;
  double angle;
  Point shield;
  // Set only for the lying pose; it turns the head, the crest and the shield to their horizontal
  // placement.
  bool lying;
};

Point above(Point p, double dy) { return {p.x, p.y + dy}; }

// Starts from the standing pose and overrides only the points each pose moves; an unknown pose
// falls through to the default and keeps the standing shape. The head is derived after the switch.
// Standing, it is 5 units above the neck: neck (1, 35) gives head (1, 40). Lying, neck (-12, 3)
// gives head (-16, 4).
PoseShape shape_of(FighterPose pose) {
  PoseShape s{};
  s.hip = {0, 20};
  s.neck = {1, 35};
  s.front_knee = {4, 10};
  s.front_foot = {6, 0};
  s.back_knee = {-3, 10};
  s.back_foot = {-5, 0};
  s.hand = {8, 27};
  s.angle = 60;
  s.shield = {7, 24};
  switch (pose) {
    case kPoseStand: break;
    case kPoseStep:
      s.front_foot = {10, 0}, s.front_knee = {7, 10}, s.back_foot = {-8, 0}, s.back_knee = {-5, 11};
      s.hand = {8, 26}, s.angle = 40, s.shield = {8, 24};
      break;
    case kPoseWindUp: s.hand = {-3, 40}, s.angle = 120, s.shield = {7, 25}; break;
    case kPoseHighCut: s.neck = {3, 35}, s.hand = {13, 32}, s.angle = 5, s.shield = {4, 23}; break;
    case kPoseLowCut:
      s.hip = {1, 17}, s.neck = {6, 30}, s.front_foot = {12, 0}, s.front_knee = {10, 8};
      s.back_foot = {-7, 0}, s.back_knee = {-3, 8}, s.hand = {13, 18}, s.angle = -20, s.shield = {5, 20};
      break;
    case kPoseCrouch:
      s.hip = {-1, 13}, s.neck = {2, 27}, s.front_foot = {7, 0}, s.front_knee = {8, 8};
      s.back_foot = {-7, 0}, s.back_knee = {-6, 7}, s.hand = {-2, 18}, s.angle = 100, s.shield = {9, 14};
      break;
    case kPoseShieldUp: s.hand = {-2, 25}, s.angle = 80, s.shield = {8, 34}; break;
    case kPoseLeap:
      s.front_foot = {4, 6}, s.back_foot = {-4, 8}, s.front_knee = {6, 14}, s.back_knee = {-6, 15};
      s.hip = {0, 24}, s.neck = {1, 39}, s.hand = {6, 47}, s.angle = 75, s.shield = {7, 30};
      break;
    case kPoseHurt:
      s.hip = {-2, 19}, s.neck = {-6, 33}, s.hand = {-9, 26}, s.angle = 200, s.shield = {-1, 20};
      s.front_foot = {3, 0}, s.back_foot = {-8, 0}, s.front_knee = {1, 10}, s.back_knee = {-6, 10};
      break;
    case kPoseKneel:
      s.hip = {-1, 10}, s.neck = {0, 24}, s.front_knee = {7, 9}, s.front_foot = {8, 0};
      s.back_knee = {-2, 1}, s.back_foot = {-9, 1}, s.hand = {5, 14}, s.angle = -60, s.shield = {-6, 8};
      break;
    case kPoseLying:
      s.neck = {-12, 3}, s.hip = {3, 3}, s.front_knee = {10, 3}, s.front_foot = {17, 2};
      s.back_knee = {10, 4}, s.back_foot = {17, 5}, s.hand = {-9, 8}, s.angle = 170, s.shield = {-2, 8};
      s.lying = true;
      break;
    case kPoseDeathBlow:
      s.hip = {1, 18}, s.neck = {5, 31}, s.hand = {10, 22}, s.angle = -80, s.shield = {3, 22};
      s.front_foot = {9, 0}, s.front_knee = {7, 9}, s.back_foot = {-7, 0}, s.back_knee = {-4, 9};
      break;
    default: break;
  }
  s.head = s.lying ? Point{s.neck.x - 4, 4} : above(s.neck, 5);
  return s;
}

// Draws figures in their own coordinates: x forward (mirrored when facing
// left), y up from the feet at (ox, oy), scaled.
class Canvas {
 public:
  Canvas(Picture& p, int ox, int oy, double scale, bool facing_right)
      : p_(p), ox_(ox), oy_(oy), s_(scale), flip_(!facing_right) {}
  void dot(Point a, uint8_t c) const { p_.set(px(a), py(a), c); }
  // The radius is scaled and rounded, with a minimum of 1: r 3 at scale 0.7 gives int(2.1 + 0.5) =
  // 2.
  void disc(Point a, double r, uint8_t c) const { p_.fill_circle(px(a), py(a), std::max(1, int(r * s_ + 0.5)), c); }
  void line(Point a, Point b, uint8_t c, double thick = 1) const {
    // Takes two steps per pixel of length so that the line has no gaps. The brush is a square of 2
    // * half + 1 pixels. For example, thick 6 at scale 1 gives half 3 and a 7 x 7 square, while
    // thick 2 at scale 0.7 gives half 0 and single pixels.
    const double len = std::hypot(b.x - a.x, b.y - a.y) * s_;
    const int steps = std::max(1, static_cast<int>(len * 2));
    const int half = static_cast<int>(thick * s_ / 2);
    for (int i = 0; i <= steps; ++i) {
      Point q{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps};
      for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) p_.set(px(q) + dx, py(q) + dy, c);
    }
  }
  // Takes the centre, width and height in figure units. min and max are needed because mirroring
  // can swap x0 and x1. Since y runs up, the top row comes from centre.y + h / 2. The rim is the
  // outer rectangle, and the fill is the same rectangle shrunk by one pixel on each side.
  void box(Point centre, double w, double h, uint8_t fill, uint8_t rim) const {
    int x0 = px({centre.x - w / 2, 0}), x1 = px({centre.x + w / 2, 0});
    int y0 = py({0, centre.y + h / 2}), y1 = py({0, centre.y - h / 2});
    p_.fill_rect(std::min(x0, x1), y0, std::max(x0, x1), y1, rim);
    p_.fill_rect(std::min(x0, x1) + 1, y0 + 1, std::max(x0, x1) - 1, y1 - 1, fill);
  }

 private:
  // Mirrors x about the origin when the figure faces left, then scales and rounds.
  int px(Point a) const { return ox_ + static_cast<int>(std::lround((flip_ ? -a.x : a.x) * s_)); }
  // Subtracts because picture rows grow downward while figure y grows up.
  int py(Point a) const { return oy_ - static_cast<int>(std::lround(a.y * s_)); }
  Picture& p_;
  int ox_, oy_;
  double s_;
  bool flip_;
};

// Returns the point `length` units from `from` at `angle` degrees, where 0 is forward and 90 is
// up: along({0, 0}, 90, 11) is about (0, 11).
Point along(Point from, double angle, double length) {
  return {from.x + std::cos(angle * kPi / 180) * length, from.y + std::sin(angle * kPi / 180) * length};
}

void draw_figure(const Canvas& c, int type, FighterPose pose, uint8_t tunic) {
  const PoseShape s = shape_of(pose);
  // Takes 8 off bright tunic colours: kRed 12 gives 4 (kDarkRed), and kLightGreen 10 gives 2
  // (kGreen).
  const uint8_t shield_colour = static_cast<uint8_t>(tunic >= 8 ? tunic - 8 : tunic);
  // Legs, with greaves on the shins.
  c.line(s.hip, s.back_knee, kSkin, 2);
  c.line(s.back_knee, s.back_foot, kStone, 2);
  c.line(s.hip, s.front_knee, kSkin, 2);
  c.line(s.front_knee, s.front_foot, kStone, 2);
  // Tunic and belt.
  c.line(s.hip, s.neck, tunic, 6);
  c.line(above(s.hip, -1), above(s.hip, 1), kGold, 3);
  // Head: a crested helmet, or bare with a shoulder guard.
  if (type == 0) {
    c.disc(s.head, 4, kStone);
    Point crest_from = s.lying ? Point{s.head.x - 3, s.head.y} : above(s.head, 4);
    Point crest_to = s.lying ? Point{s.head.x - 7, s.head.y} : Point{s.head.x - 3, s.head.y + 7};
    c.line(crest_from, crest_to, kRed, 2);
    c.dot({s.head.x + 2, s.head.y}, kBlack);
  } else {
    c.disc(s.head, 3, kSkin);
    c.line({s.head.x - 3, s.head.y + 2}, {s.head.x + 2, s.head.y + 3}, kBlack, 1);
    c.disc({s.neck.x + 2, s.neck.y - 1}, 3, kStone);
  }
  // Weapon arm and weapon.
  Point shoulder = above(s.neck, -2);
  c.line(shoulder, s.hand, kSkin, 2);
  if (type == 0) {
    c.line(s.hand, along(s.hand, s.angle, 11), kWhite, 1);
    c.line(along(s.hand, s.angle + 90, 2), along(s.hand, s.angle - 90, 2), kGold, 1);
  } else {
    // The shaft reaches 7 units behind the hand and 16 in front of it. Three prongs, each 4 units
    // long, branch at offsets -2.5, 0 and 2.5 across the tip.
    Point butt = along(s.hand, s.angle + 180, 7), tip = along(s.hand, s.angle, 16);
    c.line(butt, tip, kGold, 1);
    for (double side : {-2.5, 0.0, 2.5})
      c.line(along(tip, s.angle + 90, side), along(along(tip, s.angle + 90, side), s.angle, 4), kWhite, 1);
  }
  // Shield, or the net in the other hand.
  if (type == 0) {
    // Lying, the shield box is laid flat, 14 wide and 4 high, instead of 7 by 14.
    if (s.lying) c.box(s.shield, 14, 4, shield_colour, kGold);
    else c.box(s.shield, 7, 14, shield_colour, kGold);
    c.dot(s.shield, kGold);
  } else {
    // The second arm reaches to s.shield, and the net hangs from that point. It is four slanting
    // cords and four cross cords, 8 units wide and about 9 deep.
    c.line(shoulder, s.shield, kSkin, 2);
    for (int k = 0; k < 4; ++k) {
      c.line({s.shield.x - 3 + 2 * k, s.shield.y}, {s.shield.x - 4 + 2 * k, s.shield.y - 9}, kStone, 1);
      c.line({s.shield.x - 4, s.shield.y - 2 * k - 1}, {s.shield.x + 4, s.shield.y - 2 * k - 1}, kStone, 1);
    }
  }
}

Picture blank(int w, int h, int hot_x, int hot_y) { return sprite_picture(w, h, kClear, hot_x, hot_y); }

}  // namespace

Picture fighter_pose(int type, FighterPose pose, bool facing_right, uint8_t tunic) {
  // A 48 x 58 sprite whose hot spot, (24, 57), is the canvas origin, so the feet stand on the
  // bottom row at the centre.
  Picture p = blank(48, 58, 24, 57);
  draw_figure(Canvas(p, 24, 57, 1.0, facing_right), type, pose, tunic);
  return p;
}

Picture gladiator_portrait(int type, bool big) {
  const uint8_t tunic = type == 0 ? kRed : kLightGreen;
  if (big) {
    // The big portrait is standing at scale 1. The small one is shield-up at scale 0.7 and is 30 x
    // 38 with its hot spot at (25, 37).
    Picture p = blank(40, 52, 10, 51);
    draw_figure(Canvas(p, 20, 51, 1.0, true), type, kPoseStand, tunic);
    return p;
  }
  Picture p = blank(30, 38, 25, 37);
  draw_figure(Canvas(p, 15, 37, 0.7, true), type, kPoseShieldUp, tunic);
  return p;
}

Picture hired_portrait(bool big) {
  const int w = big ? 40 : 30, h = big ? 52 : 38;
  // Uses the same sizes and hot spots as gladiator_portrait, so the plaque can take a portrait's
  // place.
  Picture p = big ? blank(w, h, 10, h - 1) : blank(w, h, 25, h - 1);
  // A plaque with two crossed swords: this place is taken.
  p.fill_rect(4, h / 3, w - 5, h - 2, kGold);
  p.fill_rect(6, h / 3 + 2, w - 7, h - 4, kBrown);
  // The origin is 4 rows above the bottom at the centre; the two white lines cross and the short
  // gold strokes form the hilts.
  Canvas c(p, w / 2, h - 4, big ? 1.0 : 0.7, true);
  c.line({-10, 4}, {10, 26}, kWhite, 1);
  c.line({10, 4}, {-10, 26}, kWhite, 1);
  c.line({-13, 8}, {-6, 1}, kGold, 1);
  c.line({13, 8}, {6, 1}, kGold, 1);
  return p;
}

Picture arena_entry_picture() {
  Picture p = blank(320, 200, 0, 0);
  p.fill_rect(0, 0, 319, 169, kSky);
  p.fill_circle(300, 36, 10, kGold);
  p.fill_rect(0, 170, 319, 199, kBrown);
  // Three tiers of arches and the attic above them.
  p.fill_rect(24, 46, 295, 169, kStone);
  p.fill_rect(24, 46, 295, 57, kWhite);
  for (int x = 34; x < 290; x += 16) p.fill_rect(x, 50, x + 4, 53, kDarkStone);
  // Tiers start at rows 64, 100 and 136. The arches stand from x 30 to x 270 in steps of 20, which
  // makes 13 per tier.
  for (int tier = 0; tier < 3; ++tier) {
    int top = 64 + tier * 36;
    p.fill_rect(24, top - 3, 295, top - 2, kWhite);
    for (int x = 30; x < 286; x += 20) {
      p.fill_rect(x, top + 6, x + 11, top + 29, kDarkStone);
      p.fill_circle(x + 5, top + 6, 6, kDarkStone);
      p.fill_rect(x - 2, top + 30, x + 13, top + 31, kWhite);
    }
  }
  // Six banner poles, at x 40, 88, 136, 184, 232 and 280.
  for (int x = 40; x < 290; x += 48) {
    p.fill_rect(x, 32, x, 46, kBlack);
    p.fill_rect(x + 1, 32, x + 10, 38, kRed);
  }
  // People streaming to the games.
  for (int k = 0; k < 40; ++k) {
    // Multiplying by 37 and by 11 and taking the result modulo the width and the band's height
    // scatters the 40 people: k 1 lands at (49, 187).
    int x = 12 + (k * 37) % 296, y = 176 + (k * 11) % 18;
    p.fill_rect(x, y, x + 1, y + 4, static_cast<uint8_t>((k % 3 == 0) ? kWhite : (k % 3 == 1) ? kRed : kSky));
    p.set(x, y - 1, kSkin);
  }
  p.label(52, 8, "GAMES IN THE ARENA", kWhite, 3);
  return p;
}

Picture arena_upper_picture() {
  Picture p = blank(320, 126, 0, 0);
  p.fill_rect(0, 0, 319, 25, kSky);
  // The stands, row upon row of spectators.
  p.fill_rect(0, 26, 319, 95, kDarkStone);
  static const uint8_t crowd[] = {kRed, kGold, kWhite, kSkin, kPink, kLightGreen, kSky, kStone};
  for (int row = 0; row < 11; ++row) {
    int y = 30 + row * 6;
    p.fill_rect(0, y + 4, 319, y + 4, kStone);
    for (int x = (row % 2) * 3; x < 318; x += 6) {
      // Colours cycle through the eight crowd entries, and each row starts three entries further
      // on. Odd rows are also shifted 3 pixels, so the heads stagger.
      p.fill_rect(x, y, x + 2, y + 2, crowd[static_cast<size_t>((x / 6 + row * 3) % 8)]);
      p.set(x + 1, y - 1, kSkin);
    }
  }
  // The emperor's box.
  p.fill_rect(136, 62, 184, 95, kDarkRed);
  p.fill_rect(136, 60, 184, 61, kGold);
  p.fill_circle(160, 76, 5, kSkin);
  p.fill_rect(155, 82, 165, 95, kWhite);
  // The parapet above the sand, with banners.
  p.fill_rect(0, 96, 319, 125, kStone);
  p.fill_rect(0, 96, 319, 98, kWhite);
  p.fill_rect(0, 123, 319, 125, kDarkStone);
  // Pillars every 40 pixels from x 10, each with a banner and a gold square 14 pixels to its
  // right.
  for (int x = 10; x < 320; x += 40) {
    p.fill_rect(x, 99, x + 3, 122, kDarkStone);
    p.fill_rect(x + 14, 99, x + 24, 114, kDarkRed);
    p.fill_rect(x + 17, 103, x + 21, 107, kGold);
  }
  return p;
}

Picture arena_bottom_picture() {
  // The sand in the tan shades of colour set 14, a low wall at the bottom.
  Picture p(320, 74, 11);
  p.colour_set = 14;
  p.transparent = 0;
  // The 400 speckles alternate colours 9 and 13 and stay within rows 0..57, above the wall that
  // begins at row 58.
  for (int k = 0; k < 400; ++k) p.set((k * 53) % 320, (k * 29) % 58, static_cast<uint8_t>(k % 2 ? 9 : 13));
  p.fill_rect(0, 58, 319, 73, 15);
  p.fill_rect(0, 58, 319, 59, 4);
  p.fill_rect(0, 70, 319, 73, 6);
  return p;
}

Picture selection_panel() {
  // A stone rim, a dark-stone inner field, gold studs in the four corners and a brown line along
  // the bottom.
  Picture p = blank(92, 92, 0, 0);
  p.fill_rect(0, 0, 91, 91, kStone);
  p.fill_rect(2, 2, 89, 89, kDarkStone);
  p.fill_rect(3, 3, 88, 88, kDarkStone);
  for (int x : {1, 89})
    for (int y : {1, 89}) p.fill_rect(x, y, x + 1, y + 1, kGold);
  p.fill_rect(6, 88, 85, 88, kBrown);
  return p;
}

Picture selection_torch() {
  Picture p = blank(10, 24, 0, 0);
  p.fill_rect(4, 8, 5, 23, kBrown);
  p.fill_rect(2, 7, 7, 8, kGold);
  p.fill_circle(4, 4, 3, kRed);
  p.fill_circle(4, 5, 2, kGold);
  return p;
}

Picture verdict_picture() {
  Picture p = blank(kVerdictWidth, kVerdictHeight, 0, 0);
  p.fill_rect(0, 0, kVerdictWidth - 1, kVerdictHeight - 1, kGold);
  p.fill_rect(2, 2, kVerdictWidth - 3, kVerdictHeight - 3, kBrown);
  // Draws one verdict box at `left`. The fist block is 15 by 14 pixels with three black finger
  // lines. Up puts the fist lower (top + 20) with a thumb bar running 12 rows above it. Down puts
  // it higher (top + 10) with the bar running 12 rows below it.
  auto fist = [&p](int left, bool up, uint8_t fill, uint8_t rim) {
    const int s = kVerdictBoxSize, top = kVerdictBoxTop;
    p.fill_rect(left, top, left + s - 1, top + s - 1, rim);
    p.fill_rect(left + 2, top + 2, left + s - 3, top + s - 3, fill);
    const int cx = left + s / 2;
    const int fist_top = up ? top + 20 : top + 10;
    p.fill_rect(cx - 8, fist_top, cx + 6, fist_top + 13, kWhite);
    for (int k = 1; k < 4; ++k) p.fill_rect(cx - 8, fist_top + 3 * k, cx + 2, fist_top + 3 * k, kBlack);
    if (up) p.fill_rect(cx + 2, fist_top - 12, cx + 6, fist_top, kWhite);
    else p.fill_rect(cx + 2, fist_top + 13, cx + 6, fist_top + 25, kWhite);
  };
  fist(kSpareBoxLeft, true, kGreen, kLightGreen);
  fist(kKillBoxLeft, false, kDarkRed, kRed);
  // Crossed swords between the boxes.
  Canvas c(p, kVerdictWidth / 2, 44, 1.0, true);
  c.line({-12, 0}, {12, 26}, kWhite, 1);
  c.line({12, 0}, {-12, 26}, kWhite, 1);
  return p;
}

}  // namespace gamedata

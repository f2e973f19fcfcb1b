#include "gamedata/demo/land_battle_sprites.h"

#include <algorithm>
#include <cstdlib>

namespace gamedata {

namespace {

constexpr uint8_t kBlack = 0, kBrown = 6, kSilver = 7, kIron = 8, kGold = 14, kWhite = 15, kBlood = 12;

// The screen step of one half cell in each facing: +x, +y, -x, -y.
constexpr int kDirX[4] = {2, -2, -2, 2};
constexpr int kDirY[4] = {1, 1, -1, -1};

bool faces_viewer(int facing) { return facing == 0 || facing == 1; }

void line(Picture& p, int x, int y, int dx, int dy, int steps, uint8_t c) {
  for (int i = 0; i <= steps; ++i) p.set(x + dx * i / 2, y + dy * i / 2, c);
}

// A foot soldier with its feet at (fx, fy).
void soldier(Picture& p, int fx, int fy, int kind, int facing, int pose, TroopLook look) {
  int dx = kDirX[facing], dy = kDirY[facing];
  if (pose == kPoseDead) {
    p.fill_rect(fx - 3, fy - 1, fx + 1, fy, kTunicColour);
    p.set(fx + 2, fy - 1, look == TroopLook::kNorthern ? kGold : kBrown);
    p.set(fx - 2, fy + 1, kBlood);
    line(p, fx - 4, fy - 2, 2, 0, 5, kIron);
    return;
  }
  int bob = pose == kPoseWalkB ? 1 : 0;
  int stride = pose == kPoseWalkA ? 2 : 1;
  p.set(fx - stride, fy, kBlack);
  p.set(fx + stride, fy, kBlack);
  bool northern = look == TroopLook::kNorthern;
  int top = fy - 8 + bob;
  // Body: a tunic, or for northerners bare skin over coloured trousers.
  p.fill_rect(fx - 1, top + 3, fx + 1, fy - 1, kTunicColour);
  if (northern) p.fill_rect(fx - 1, top + 3, fx + 1, top + 4, kBrown);
  // Head: the face towards the viewer, else the back of the helmet or hair.
  uint8_t hair = northern ? kGold : kSilver;
  p.fill_rect(fx - 1, top, fx, top + 2, faces_viewer(facing) ? kBrown : hair);
  p.set(fx - 1, top, hair);
  p.set(fx, top, hair);
  if (!northern && kind == 2) p.set(fx, top - 1, kBlood);  // the crest of the heavy foot
  // Weapon, levelled in the facing's direction; thrust out in the fight.
  int reach = pose == kPoseFightA ? 9 : pose == kPoseFightB ? 4 : 6;
  uint8_t metal = northern ? kWhite : kIron;
  line(p, fx, top + 4, dx, dy, reach, metal);
  if (pose == kPoseFightA) p.set(fx + dx * reach / 2 + dx / 2, top + 4 + dy * reach / 2, kWhite);
  // Shield on the side towards the facing.
  int sx = fx + (dx > 0 ? 2 : -3);
  if (kind == 2 && !northern) {
    p.fill_rect(sx, top + 2, sx + 1, top + 7, kTunicColour);
    p.set(sx + (dx > 0 ? 1 : 0), top + 4, kGold);
  } else {
    p.fill_rect(sx, top + 3, sx + 1, top + 5, northern ? kTunicColour : kBrown);
    p.set(sx + (dx > 0 ? 1 : 0), top + 4, kIron);
  }
}

void elephant(Picture& p, int cx, int cy, int facing, int pose) {
  int dx = kDirX[facing], dy = kDirY[facing];
  if (pose == kPoseDead) {
    p.fill_rect(cx - 8, cy - 4, cx + 8, cy, kIron);
    p.fill_rect(cx - 7, cy - 3, cx + 7, cy - 1, kSilver);
    p.set(cx + 9, cy - 2, kWhite);
    p.fill_rect(cx - 2, cy - 6, cx + 1, cy - 5, kTunicColour);
    return;
  }
  int lift = pose == kPoseWalkA ? 1 : 0;
  // Legs, body, head towards the facing with trunk and tusk.
  for (int lx : {-5, -2, 2, 5}) p.fill_rect(cx + lx, cy - 3 + ((lx > 0) == (lift == 1) ? lift : 0), cx + lx, cy, kIron);
  p.fill_circle(cx, cy - 7, 6, kSilver);
  p.fill_rect(cx - 6, cy - 7, cx + 6, cy - 3, kSilver);
  int hx = cx + dx * 3, hy = cy - 8 + dy * 2;
  p.fill_circle(hx, hy, 3, kSilver);
  p.set(hx + dx / 2, hy - 1, kBlack);
  int trunk = pose == kPoseFightA ? 6 : 4;
  line(p, hx + dx, hy + 1, dx / 2, 1, trunk, kIron);
  p.set(hx + dx, hy + 2, kWhite);
  p.set(hx + dx + dx / 2, hy + 2, kWhite);
  // The rider and his howdah in the tunic colour.
  p.fill_rect(cx - 3, cy - 14, cx + 2, cy - 12, kTunicColour);
  p.fill_rect(cx - 1, cy - 17, cx, cy - 15, kBrown);
  line(p, cx, cy - 15, dx, dy, pose == kPoseFightB ? 8 : 5, kIron);
}

void commander(Picture& p, int cx, int cy, int facing, int pose, TroopLook look) {
  int dx = kDirX[facing], dy = kDirY[facing];
  if (pose == kPoseDead) {
    p.fill_rect(cx - 6, cy - 3, cx + 5, cy, kBrown);
    p.fill_rect(cx - 2, cy - 5, cx + 2, cy - 4, kTunicColour);
    p.set(cx + 3, cy - 5, kGold);
    line(p, cx - 8, cy - 6, 2, 1, 8, kIron);
    return;
  }
  // The horse along the facing, its head in front.
  int gait = pose == kPoseWalkA ? 1 : 0;
  p.fill_rect(cx - 4, cy - 6, cx + 3, cy - 3, kBrown);
  for (int lx : {-4, -2, 1, 3}) p.set(cx + lx + (lx < 0 ? gait : -gait), cy - 1, kBlack), p.set(cx + lx, cy - 2, kBlack);
  p.fill_rect(cx + dx * 2 - 1, cy - 9 + (dy > 0 ? 1 : 0), cx + dx * 2 + 1, cy - 6, kBrown);
  p.set(cx - dx * 2, cy - 5, kBlack);  // tail
  // The rider: cloak, gilded helmet, sword raised in the fight.
  p.fill_rect(cx - 1, cy - 11, cx + 1, cy - 7, kTunicColour);
  p.fill_rect(cx - 1, cy - 13, cx, cy - 12, look == TroopLook::kNorthern ? kGold : kBrown);
  p.set(cx - 1, cy - 14, kGold);
  p.set(cx, cy - 14, kGold);
  if (pose == kPoseFightA || pose == kPoseFightB)
    line(p, cx + dx / 2, cy - 10, dx, pose == kPoseFightA ? -2 : dy, 5, kWhite);
  // The standard behind him: a pole with the eagle or the banner.
  int sx = cx - dx * 2;
  p.fill_rect(sx, cy - 22, sx, cy - 6, kIron);
  p.fill_rect(sx - 2, cy - 24, sx + 2, cy - 22, kGold);
  p.fill_rect(sx + 1, cy - 21, sx + 4, cy - 18, kTunicColour);
}

}  // namespace

Picture battle_unit_picture(int kind, int facing, int pose, TroopLook look) {
  int along = kDemoUnitDepths[kind], across = kDemoUnitWidths[kind];
  int ex = (facing & 1) ? across : along;  // cells along x
  int ey = (facing & 1) ? along : across;  // cells along y
  int hot_x = (ey - 1) * 8 + 12;
  int hot_y = 26;
  int width = hot_x + (ex - 1) * 8 + 13;
  int height = hot_y + (ex + ey - 2) * 4 + 10;
  Picture p(width, height, kBattleTransparent);
  p.hot_x = static_cast<int16_t>(hot_x);
  p.hot_y = static_cast<int16_t>(hot_y);
  p.transparent = kBattleTransparent;
  // The centre of cell (i, j) of the footprint lies (i - j) * 8 across and
  // (i + j) * 4 + 4 down from the hot spot.
  if (kind == 1 || kind == 3) {
    int cx = hot_x + (ex - ey) * 4, cy = hot_y + (ex + ey) * 2 + 2;
    if (kind == 1) elephant(p, cx, cy, facing, pose);
    else commander(p, cx, cy, facing, pose, look);
    return p;
  }
  // Heavy foot stands two to a cell, light foot one, drawn back to front.
  for (int s = 0; s < ex + ey - 1; ++s)
    for (int i = 0; i < ex; ++i) {
      int j = s - i;
      if (j < 0 || j >= ey) continue;
      int cx = hot_x + (i - j) * 8, cy = hot_y + (i + j) * 4 + 4;
      if (kind == 2) {
        soldier(p, cx - 3, cy - 1, kind, facing, pose, look);
        soldier(p, cx + 3, cy + 1, kind, facing, pose, look);
      } else {
        soldier(p, cx, cy, kind, facing, pose, look);
      }
    }
  return p;
}

}  // namespace gamedata

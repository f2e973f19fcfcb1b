#include "gamedata/demo/race_crash.h"

#include <cstdint>

#include "arena/race_crash.h"

namespace gamedata {

namespace {

constexpr uint8_t kClear = 5;
constexpr uint8_t kBlack = 0, kBrown = 6, kGrey = 7, kDarkGrey = 8, kYellow = 14, kWhite = 15;

// Frames of the bank besides the ending's fixed ones (0, 1 running; 25, 26
// pulling the chariot away; 29 the wreck).
constexpr int kStanding = 4, kFist = 5, kDragging = 6, kTilting = 8, kRighted = 9, kWiping = 10;

// Every driver frame of phase 2 shares one hot spot, and the running frames
// sit against it by the exit offsets, so the driver never jumps between phases.
constexpr int kPhaseHotX = -29, kPhaseHotY = 51;
constexpr int kRunHotX = -2, kRunHotY = 33;    // frames 0, 1 (exit offset 27, -18)
constexpr int kPullHotX = 7, kPullHotY = 31;   // frames 25, 26 (exit offset 36, -20)
constexpr int kWreckHotX = 19, kWreckHotY = 31;

Picture blank(int w, int h, int hot_x, int hot_y) { return sprite_picture(w, h, kClear, hot_x, hot_y); }

enum class Arms { down, up, forward };

// The driver seen from above, 12 x 16 from (x, y): helmet, tunic, arms, legs.
void paint_driver(Picture& p, int x, int y, Arms arms, int stride) {
  p.fill_circle(x + 6, y + 3, 3, kGrey);  // helmet
  p.fill_circle(x + 6, y + 3, 1, kBrown);
  p.fill_rect(x + 3, y + 6, x + 8, y + 11, kWhite);  // tunic
  if (arms == Arms::up) {
    p.fill_rect(x + 1, y + 0, x + 2, y + 6, kBrown);
    p.fill_rect(x + 9, y + 0, x + 10, y + 6, kBrown);
  } else if (arms == Arms::forward) {
    p.fill_rect(x + 9, y + 6, x + 13, y + 7, kBrown);
    p.fill_rect(x + 9, y + 9, x + 13, y + 10, kBrown);
  } else {
    p.fill_rect(x + 1, y + 6, x + 2, y + 10, kBrown);
    p.fill_rect(x + 9, y + 6, x + 10, y + 10, kBrown);
  }
  p.fill_rect(x + 4, y + 12 - stride, x + 4, y + 15 - stride, kBlack);  // legs
  p.fill_rect(x + 7, y + 12 + stride, x + 7, y + 15, kBlack);
}

// The chariot back on its wheels, seen from above, 30 x 25 from (x, y).
void paint_righted(Picture& p, int x, int y) {
  p.fill_rect(x + 1, y + 8, x + 4, y + 20, kBlack);  // wheels
  p.fill_rect(x + 25, y + 8, x + 28, y + 20, kBlack);
  p.fill_rect(x + 5, y + 6, x + 24, y + 22, kBrown);
  p.frame_rect(x + 5, y + 6, x + 24, y + 22, kBlack);
  p.fill_rect(x + 14, y + 0, x + 15, y + 5, kBrown);  // the broken pole
}

// The chariot tipping back, on its side: the floor and one great wheel.
void paint_tilted(Picture& p, int x, int y) {
  p.fill_rect(x + 4, y + 6, x + 25, y + 13, kDarkGrey);
  p.frame_rect(x + 4, y + 6, x + 25, y + 13, kBlack);
  p.fill_circle(x + 14, y + 18, 6, kGrey);
  p.fill_circle(x + 14, y + 18, 5, kBlack);
  p.fill_rect(x + 13, y + 13, x + 15, y + 23, kYellow);
}

Picture lone_driver(Arms arms, int stride, int hot_x, int hot_y) {
  Picture p = blank(14, 16, hot_x, hot_y);
  paint_driver(p, 0, 0, arms, stride);
  return p;
}

// The driver on the left of a chariot picture, 44 x 26; the chariot at
// columns 14..43, the driver at rows 6..21.
template <class Chariot>
Picture with_chariot(Chariot chariot, Arms arms, int stride, int hot_x, int hot_y) {
  Picture p = blank(44, 26, hot_x, hot_y);
  chariot(p, 14, 0);
  paint_driver(p, 0, 6, arms, stride);
  return p;
}

}  // namespace

void paint_wreck(Picture& p, int x, int y) {
  p.fill_rect(x + 2, y + 3, x + 22, y + 17, kDarkGrey);  // the upturned floor
  p.frame_rect(x + 2, y + 3, x + 22, y + 17, kBlack);
  p.fill_rect(x + 5, y + 8, x + 19, y + 9, kBlack);  // the axle
  p.fill_rect(x + 0, y + 19, x + 12, y + 20, kBrown);  // splinters of the pole
  p.fill_rect(x + 10, y + 21, x + 16, y + 22, kBrown);
  p.fill_circle(x + 24, y + 19, 5, kGrey);  // a wheel come off
  p.fill_circle(x + 24, y + 19, 4, kBlack);
  p.fill_rect(x + 24, y + 15, x + 24, y + 23, kYellow);
  p.fill_rect(x + 20, y + 19, x + 28, y + 19, kYellow);
}

std::vector<Picture> crash_bank_frames() {
  std::vector<Picture> out(30, blank(1, 1, 0, 0));
  out[0] = lone_driver(Arms::down, 2, kRunHotX, kRunHotY);
  out[1] = lone_driver(Arms::down, -2, kRunHotX, kRunHotY);
  out[kStanding] = lone_driver(Arms::down, 0, kPhaseHotX, kPhaseHotY);
  out[kFist] = lone_driver(Arms::up, 0, kPhaseHotX, kPhaseHotY);
  out[kDragging] = with_chariot(paint_wreck, Arms::forward, 2, kPhaseHotX, kPhaseHotY);
  out[kDragging + 1] = with_chariot(paint_wreck, Arms::forward, -2, kPhaseHotX, kPhaseHotY);
  out[kTilting] = with_chariot(paint_tilted, Arms::forward, 0, kPhaseHotX, kPhaseHotY);
  out[kRighted] = with_chariot(paint_righted, Arms::forward, 0, kPhaseHotX, kPhaseHotY);
  out[kWiping] = with_chariot(paint_righted, Arms::up, 0, kPhaseHotX, kPhaseHotY);
  out[kCrashDriverTails] = with_chariot(paint_righted, Arms::forward, 2, kPullHotX, kPullHotY);
  out[kCrashDriverTails + 1] = with_chariot(paint_righted, Arms::forward, -2, kPullHotX, kPullHotY);
  Picture wreck = blank(30, 25, kWreckHotX, kWreckHotY);
  paint_wreck(wreck, 0, 0);
  out[kCrashWreckFrame] = wreck;
  return out;
}

void write_demo_race_crash(ImageBuilder& image) {
  struct Step {
    uint8_t frame;
    int8_t dx, dy;
  };
  // Heads: he shakes his fist at the wreck, drags it 23 pixels aside, leaves it.
  std::vector<Step> heads;
  for (int p = 0; p < 8; ++p) heads.push_back({static_cast<uint8_t>(p & 1 ? kFist : kStanding), -48, 32});
  for (int p = 8; p < 20; ++p)
    heads.push_back({static_cast<uint8_t>(kDragging + (p & 1)), static_cast<int8_t>(-48 - 23 * (p - 8) / 11),
                     static_cast<int8_t>(p < 14 ? 26 : 27)});
  for (int p = 20; p < kCrashStepsHeads; ++p) heads.push_back({static_cast<uint8_t>(p & 2 ? kFist : kStanding), -71, 33});
  // Tails: he rights the chariot and takes it with him.
  std::vector<Step> tails;
  for (int p = 0; p < 8; ++p) tails.push_back({static_cast<uint8_t>(p & 1 ? kFist : kStanding), -48, 32});
  for (int p = 8; p < 12; ++p) tails.push_back({kTilting, -48, 26});
  for (int p = 12; p < kCrashStepsTails; ++p) tails.push_back({static_cast<uint8_t>(p & 2 ? kWiping : kRighted), -48, 26});
  auto write = [&](const std::vector<Step>& steps, uint16_t frames, uint16_t offsets) {
    for (size_t p = 0; p < steps.size(); ++p) {
      image.u8(static_cast<uint16_t>(frames + p), steps[p].frame);
      image.u8(static_cast<uint16_t>(offsets + 2 * p), static_cast<uint8_t>(steps[p].dx));
      image.u8(static_cast<uint16_t>(offsets + 2 * p + 1), static_cast<uint8_t>(steps[p].dy));
    }
  };
  write(heads, kCrashFramesHeads, kCrashOffsetsHeads);
  write(tails, kCrashFramesTails, kCrashOffsetsTails);
}

}  // namespace gamedata

#include "gamedata/demo/chariot_race.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "arena/chariot_race_state.h"
#include "arena/race_step.h"
#include "arena/sprite_trees.h"
#include "engine/display.h"
#include "gamedata/demo/display.h"
#include "gamedata/demo/race_crash.h"
#include "gamedata/menu_builder.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"

namespace gamedata {

namespace {

constexpr uint8_t kClear = 5;
constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kRed = 4, kBrown = 6, kGrey = 7, kDarkGrey = 8, kYellow = 14,
                  kWhite = 15, kSand = 3, kToga = 13;
constexpr uint8_t kLightBlue = 9, kLightGreen = 10;
// The teams' colours: their blankets and tunics, their names on the cards and
// their dots on the header's track map, each clear on the map's dark track
// and on a card's grey: red and blue, which the colour sets darken for text,
// and the light green and yellow, as the dark green is lost on the grey.
constexpr uint8_t kTeamColour[4] = {kRed, kLightBlue, kLightGreen, kYellow};
// Their names in the bribes' texts: the k-th bribe slows rival k, so its
// text names kTeamColour[k].
constexpr const char* kTeamColourName[4] = {"red", "blue", "green", "yellow"};

// Frames of the race bank.
constexpr int kHorseFrame = 0;    // 0..7, two running steps per team
constexpr int kCarFrame = 8;      // 8..13, two wheel steps per grade
constexpr int kDriverFrame = 14;  // 14..29, poses 0..3 per team
constexpr int kWreckFrame = 30;   // 30..31, the chariot overturning
constexpr int kCrashFrame = 32;   // the wreck dragged along
constexpr int kCardHorse = 33;    // 33..35, one per grade
constexpr int kNodesPerTree = 8;  // horses, car, four poses, wreck, crash

Picture blank(int w, int h, int hot_x, int hot_y) { return sprite_picture(w, h, kClear, hot_x, hot_y); }

// A chariot stands in the 40 columns from its point: the horses and the car
// 24 and 20 wide about column 14, and the car swayed up to 15 further right,
// so that in the outer lane (x 280) it still ends at the screen's edge.

// The car seen from above, drawn 5 pixels right of and 6 below its point so
// that the sway moves it under the horses: two wheels, the grade's finish.
Picture car(int grade, int step) {
  const uint8_t body[3] = {kBrown, kDarkGrey, kYellow}, trim[3] = {kBlack, kYellow, kWhite};
  Picture p = blank(20, 16, -5, -6);
  p.fill_rect(0, 2, 2, 13, kBlack);
  p.fill_rect(17, 2, 19, 13, kBlack);
  p.fill_rect(1, 4 + 4 * step, 1, 5 + 4 * step, kGrey);  // the spokes turning
  p.fill_rect(18, 4 + 4 * step, 18, 5 + 4 * step, kGrey);
  p.fill_rect(3, 0, 16, 15, body[grade]);
  p.frame_rect(3, 0, 16, 15, trim[grade]);
  return p;
}

// The driver in the car, in the team's tunic, with the whip or a lash.
Picture driver(int team, int pose) {
  Picture p = blank(20, 12, 0, 0);
  p.fill_rect(6, 3, 13, 10, kTeamColour[team]);
  p.fill_circle(10, 4, 3, kGrey);  // the helmet
  if (pose == 1) p.fill_rect(9, 0, 10, 3, kWhite);   // the whip raised
  if (pose == 2) p.fill_rect(0, 5, 6, 6, kWhite);    // lashing left
  if (pose == 3) p.fill_rect(13, 5, 19, 6, kWhite);  // lashing right
  return p;
}

// Two horses side by side, legs in one of two steps, in the team's
// blankets; the pole runs back to the car.
Picture horses(int team, int step) {
  const uint8_t coat = team % 2 ? kBrown : kGrey;
  Picture p = blank(24, 28, 0, 0);
  p.fill_rect(10, 20, 12, 27, kBrown);  // the pole
  for (int h = 0; h < 2; ++h) {
    const int x = 1 + 12 * h;
    p.fill_rect(x, 4, x + 8, 22, coat);
    p.frame_rect(x, 4, x + 8, 22, kBlack);
    p.fill_rect(x + 1, 10, x + 7, 16, kTeamColour[team]);  // the blanket
    p.fill_rect(x + 2, 0, x + 6, 4, coat);                 // the head
    const int leg = step ? 1 : -1;
    p.fill_rect(x - 1, 8 + leg, x, 10 + leg, kBlack);
    p.fill_rect(x + 9, 16 - leg, x + 10, 18 - leg, kBlack);
  }
  return p;
}

// The car going over: first on its side, then upside down.
Picture overturning(int step) {
  Picture p = blank(30, 25, 0, 0);
  if (step == 0) {
    p.fill_rect(4, 6, 25, 13, kDarkGrey);
    p.frame_rect(4, 6, 25, 13, kBlack);
    p.fill_circle(14, 18, 6, kBlack);
  } else {
    paint_wreck(p, 0, 0);
  }
  return p;
}

Picture card_horse(int grade) {
  Picture p = blank(34, 22, 0, 0);
  const uint8_t coat[3] = {kDarkGrey, kBrown, kWhite};
  p.fill_rect(4, 6, 26, 14, coat[grade]);     // body
  p.frame_rect(4, 6, 26, 14, kBlack);
  p.fill_rect(24, 0, 31, 7, coat[grade]);     // head
  p.frame_rect(24, 0, 31, 7, kBlack);
  p.fill_rect(6, 15, 7, 21, kBlack);          // legs
  p.fill_rect(22, 15, 23, 21, kBlack);
  p.fill_rect(0, 6, 3, 9, kBlack);            // tail
  for (int s = 0; s <= grade; ++s) p.fill_circle(10 + 6 * s, 3, 2, kYellow);  // the stars of its grade
  return p;
}

// The track map of the header: an oval whose middle line runs one pixel a lap
// unit, clockwise from the line on the upper straight, so the first turn
// comes at the right end and the second at the left. It stays inside the
// rectangle the race wipes each frame (x 104..275, rows 22..40), the dots
// with it.
constexpr int kMapTop = 23, kMapBottom = 39, kMapMiddle = 31, kMapRadius = 8;
constexpr int kMapLeftEnd = 113, kMapRightEnd = 266, kMapLine = 250;

// The points of one end's half circle after its first, one pixel apart.
std::vector<std::pair<int, int>> map_end(int centre_x, double from) {
  std::vector<std::pair<int, int>> out;
  constexpr int kSteps = 400;
  for (int k = 1; k <= kSteps; ++k) {
    const double a = from + 3.14159265358979 * k / kSteps;
    const std::pair<int, int> p{centre_x + static_cast<int>(std::lround(kMapRadius * std::cos(a))),
                                kMapMiddle + static_cast<int>(std::lround(kMapRadius * std::sin(a)))};
    if (out.empty() || out.back() != p) out.push_back(p);
  }
  return out;
}

// The map's points: the line, the straights' ends and every pixel of the ends.
std::vector<std::pair<int, int>> map_points() {
  std::vector<std::pair<int, int>> out = {{kMapLine, kMapTop}, {kMapRightEnd, kMapTop}};
  for (auto p : map_end(kMapRightEnd, -3.14159265358979 / 2)) out.push_back(p);
  out.emplace_back(kMapLeftEnd, kMapBottom);
  for (auto p : map_end(kMapLeftEnd, 3.14159265358979 / 2)) out.push_back(p);
  out.emplace_back(kMapLine - 1, kMapTop);
  return out;
}

// The header: the stands with the circus's name, and the track map: a dark
// track three pixels wide round a green field with the spina down its
// middle, the line marked across it.
Picture header() {
  Picture p(320, 61, kBrown);
  p.transparent = kClear;  // none: the header is drawn whole over what was there
  for (int y = 4; y < 58; y += 6) p.fill_rect(0, y, 319, y, kDarkGrey);  // the rows of the stands
  p.label(8, 8, "CIRCUS", kYellow, 2);
  p.label(8, 34, "MAXIMUS", kYellow, 2);
  p.fill_rect(100, 17, 279, 45, kDarkGrey);
  p.fill_rect(102, 19, 277, 43, kGreen);
  const std::vector<std::pair<int, int>> points = map_points();
  for (size_t k = 0; k < points.size(); ++k) {
    const auto [x, y] = points[k];
    const auto [nx, ny] = points[(k + 1) % points.size()];
    for (int tx = std::min(x, nx); tx <= std::max(x, nx); ++tx)  // a straight or one step
      for (int ty = std::min(y, ny); ty <= std::max(y, ny); ++ty) p.fill_rect(tx - 1, ty - 1, tx + 1, ty + 1, kBlack);
  }
  p.fill_rect(kMapLeftEnd + 10, kMapMiddle - 1, kMapRightEnd - 10, kMapMiddle + 1, kGrey);  // the spina
  p.fill_rect(kMapLine, kMapTop - 4, kMapLine, kMapTop - 2, kWhite);  // the line, either side of the track
  p.fill_rect(kMapLine, kMapTop + 2, kMapLine, kMapTop + 4, kWhite);
  return p;
}

Picture backdrop() {
  Picture p(320, 200, kBlue);
  p.fill_rect(0, 60, 319, 129, kGrey);
  for (int x = 0; x < 320; x += 16) p.fill_rect(x, 66, x + 8, 120, kWhite);  // the arches of the stands
  p.label(60, 20, "THE GAMES", kYellow, 3);
  return p;
}

Picture strip() {
  Picture p(320, 70, kSand);
  p.fill_rect(0, 60, 319, 69, kBrown);
  return p;
}

// The parade's team seen from the side, driving to the left: the horses in
// front of the chariot pulling it by the traces; the legs in one of two steps
// (4 and 5 stand, the head up or down).
Picture parade_horses(uint8_t coat, int legs) {
  Picture p = blank(56, 32, 54, 0);
  for (int h = 1; h >= 0; --h) {  // the far horse a little ahead
    const int x = 2 + 4 * h, shade = h ? kDarkGrey : coat;
    p.fill_rect(x + 8, 10, x + 40, 20, static_cast<uint8_t>(shade));  // body
    p.fill_rect(x + 2, 2 + (legs == 5 ? 4 : 0), x + 10, 9 + (legs == 5 ? 4 : 0), static_cast<uint8_t>(shade));  // head
    p.fill_rect(x + 8, 6, x + 12, 12, static_cast<uint8_t>(shade));  // neck
    const int reach = legs < 4 ? (legs & 1 ? 3 : -3) : 0;
    p.fill_rect(x + 10 + reach, 21, x + 12 + reach, 31, kBlack);  // fore legs
    p.fill_rect(x + 34 - reach, 21, x + 36 - reach, 31, kBlack);  // hind legs
    p.fill_rect(x + 40, 11, x + 43, 18, kBlack);                  // tail
  }
  p.fill_rect(40, 14, 55, 15, kBrown);  // the traces back to the chariot
  return p;
}

// The chariot from the side, its front to the left, 6 pixels behind the
// horses' point: the body, the driver with the reins, and room behind him
// for a triumphator.
Picture parade_car(int step) {
  Picture p = blank(42, 36, -52, 0);
  p.fill_rect(0, 16, 30, 30, kRed);
  p.frame_rect(0, 16, 30, 30, kBlack);
  p.fill_rect(0, 14, 4, 30, kYellow);  // the curved front
  p.fill_circle(8, 5 - (step & 1), 3, kBrown);  // the driver's head
  p.fill_rect(6, 8, 11, 16, kWhite);
  p.fill_rect(0, 10, 6, 10, kBrown);  // the reins
  return p;
}

// The triumphator behind the driver, in a purple toga with a laurel wreath;
// the arm raised in one of four poses. Like every parade picture it stays
// below row 130, where the banner's strip is redrawn each step.
Picture triumphator(int pose) {
  Picture p = blank(16, 18, -18, 12);
  p.fill_circle(8, 4, 3, kBrown);
  p.fill_rect(4, 1, 12, 1, kGreen);  // the wreath
  p.fill_rect(4, 8, 12, 17, kToga);
  const int arm = pose % 4;
  p.fill_rect(12, 1 + 2 * arm, 14, 10, kBrown);
  return p;
}

// Parade bank: 0..4 banner, 5..7 horses by variant, 8..13 the chariot (0..3
// running, 4 and 5 standing), 14..15 wheels, 16..19 the standing horses of
// the four stages, 20..24 the triumphator.
std::vector<Picture> parade_frames() {
  std::vector<Picture> out;
  for (int k = 0; k < 5; ++k) {
    Picture b = blank(24, 30, 0, 0);
    b.fill_rect(0, 0, 1, 29, kBrown);
    b.fill_rect(2, k % 2, 22, 12 + k % 2, kRed);
    out.push_back(b);
  }
  const uint8_t coat[3] = {kGrey, kBrown, kWhite};
  for (int v = 0; v < 3; ++v) out.push_back(parade_horses(coat[v], 0));
  for (int f = 0; f < 6; ++f) out.push_back(parade_car(f));
  for (int w = 0; w < 2; ++w) {
    Picture c = blank(16, 16, 0, 0);
    c.fill_circle(8, 8, 7, kBlack);
    c.fill_circle(8, 8, 5, kBrown);
    c.fill_rect(7 + w, 1, 8 + w, 15, kYellow);
    c.fill_rect(1, 7 + w, 15, 8 + w, kYellow);
    out.push_back(c);
  }
  for (int c = 0; c < 4; ++c) out.push_back(parade_horses(kGrey, 4 + (c & 1)));
  for (int k = 0; k < 5; ++k) out.push_back(triumphator(k));
  return out;
}

void add_bank(ArchiveBuilder& archive, std::string_view name, const std::vector<Picture>& frames) {
  SpriteBankBuilder bank;
  for (const Picture& f : frames) bank.add_frame(f);
  bank.add_to(archive, name, false);
}

// One chariot's tree: the horses (always drawn), the car with the four
// poses of the driver as children, the wreck and the crash; the car's dx is
// its sway.
void write_tree(ImageBuilder& image, int chariot, uint16_t frame_table) {
  const uint16_t base = image.alloc(16 * kNodesPerTree);
  auto node = [&](int k) { return static_cast<uint16_t>(base + 16 * k); };
  auto set = [&](int k, uint16_t next, uint16_t child, int dx, int dy, uint8_t frames, uint8_t ticks) {
    const uint16_t at = node(k);
    image.u16(static_cast<uint16_t>(at + TreeNode::next_at), next);
    image.u16(static_cast<uint16_t>(at + TreeNode::child_at), child);
    image.u16(static_cast<uint16_t>(at + TreeNode::frame_table_at), frame_table);
    image.u8(static_cast<uint16_t>(at + TreeNode::dx_at), static_cast<uint8_t>(dx));
    image.u8(static_cast<uint16_t>(at + TreeNode::dy_at), static_cast<uint8_t>(dy));
    image.u8(static_cast<uint16_t>(at + TreeNode::frame_count_at), frames);
    image.u8(static_cast<uint16_t>(at + TreeNode::ticks_per_frame_at), ticks);
  };
  set(0, node(1), 0, 3, -22, 2, 0);             // the horses, two steps
  set(1, node(6), node(2), 0, 0, 2, 0);         // the car
  for (int pose = 0; pose < 4; ++pose)          // the driver in the car
    set(2 + pose, pose < 3 ? node(3 + pose) : 0, 0, 5, 8, 1, 0);
  set(6, node(7), 0, 4, 4, 2, 2);               // the wreck
  set(7, 0, 0, 4, 4, 1, 0);                     // the crash: the wreck dragged
  image.u16(static_cast<uint16_t>(kChariotTrees + 2 * chariot), base);
  const uint16_t bases = image.alloc(kNodesPerTree);
  const auto first_pose = static_cast<uint8_t>(kDriverFrame + 4 * chariot);
  const uint8_t sprite[kNodesPerTree] = {static_cast<uint8_t>(kHorseFrame + 2 * chariot), kCarFrame, first_pose,
                                         static_cast<uint8_t>(first_pose + 1), static_cast<uint8_t>(first_pose + 2),
                                         static_cast<uint8_t>(first_pose + 3), kWreckFrame, kCrashFrame};
  image.bytes(bases, sprite, kNodesPerTree);
  image.u16(static_cast<uint16_t>(kTreeSpriteBases + 2 * chariot), bases);
}

void write_box(ImageBuilder& image, uint16_t at, int x0, int y0, int x1, int y1) {
  image.i16(at, static_cast<int16_t>(x0));
  image.i16(static_cast<uint16_t>(at + 2), static_cast<int16_t>(y0));
  image.i16(static_cast<uint16_t>(at + 4), static_cast<int16_t>(x1));
  image.i16(static_cast<uint16_t>(at + 6), static_cast<int16_t>(y1));
}

// The horse menu: a raised box in the rows under the rivals' cards
// (142..198).
MenuSpec horse_menu(const std::vector<std::string>& labels, const std::string& keys) {
  MenuSpec m;
  constexpr int kPitch = 9, kBottom = 198;
  const int height = 12 + kPitch * static_cast<int>(labels.size()) + 6;
  m.box = {8, static_cast<int16_t>(kBottom - height), 156, kBottom};
  m.text_colour = 0;
  m.title = "BUY A TEAM";
  m.items = stacked_items(labels, keys, 8, 10, 132, 9, kPitch);
  return m;
}

// The race menu, the preparations and the betting are picture panels on the
// left while the status panels stand on the right: the left one mirrors
// theirs, as far from the screen's left edge and on the same rows, so that
// the betting line's fill (x 10..145, rows 150..180) lies inside its frame.
// The items start a line under the panel's title and end above the betting
// line.
MenuSpec race_panel_menu(const std::string& title, const std::vector<std::string>& labels, const std::string& keys) {
  MenuSpec m;
  const int x0 = kScreenWidth - kStatusPanelX - kPanelLayersWidth;
  m.box = {static_cast<int16_t>(x0), kStatusPanelY, static_cast<int16_t>(x0 + kPanelLayersWidth - 1),
           static_cast<int16_t>(kStatusPanelY + kPanelLayersHeight - 1)};
  m.text_colour = 0;
  m.title = title;
  m.items = stacked_items(labels, keys, 8, kPanelFirstItemRow, 132, 9, 11);
  return m;
}

}  // namespace

void write_demo_chariot_race(ImageBuilder& image) {
  image.text(kRaceSpritesName, "chrt");
  image.text(kLapMarkerName, "laps");
  image.text(kCrashSpritesName, "crs");
  image.text(kBackdropName, "stands.vtp");
  image.text(kParadeBankName, "prade");
  image.text(kHeaderName, "rchead.vtp");
  const uint8_t prices[3] = {20, 50, 100}, lashes[3] = {30, 40, 60}, hp[3] = {12, 16, 20}, odds[3] = {5, 3, 2},
                chance[3] = {30, 20, 10};
  for (int g = 0; g < 3; ++g) {
    image.u8(static_cast<uint16_t>(kHorsePrices + g), prices[g]);
    image.u8(static_cast<uint16_t>(kGradeLashes + g), lashes[g]);
    image.u8(static_cast<uint16_t>(kGradeHitPoints + g), hp[g]);
    image.u8(static_cast<uint16_t>(kGradeOdds + g), odds[g]);
    image.u8(static_cast<uint16_t>(kGradeIncidentChance + g), chance[g]);
    image.u8(static_cast<uint16_t>(kGradeCardSprites + g), static_cast<uint8_t>(kCardHorse + g));
    image.u8(static_cast<uint16_t>(kGradeRunSprites + g), static_cast<uint8_t>(kCarFrame + 2 * g));
    image.u8(static_cast<uint16_t>(kGradeWreckSprites + g), kWreckFrame);
  }
  const char* grades[3] = {"Old nags", "Good horses", "Arab horses"};
  const char* styles[3] = {"Careful", "Steady", "Reckless"};
  for (int k = 0; k < 3; ++k) {
    image.u16(static_cast<uint16_t>(kGradeTexts + 2 * k), image.alloc_text(grades[k]));
    image.u16(static_cast<uint16_t>(kStyleTexts + 2 * k), image.alloc_text(styles[k]));
  }
  // The rivals side by side over the header's stands, above row 89 where the
  // fill before the player's card begins (the header comes back after the
  // notice), and high enough that the notice's box (from row 76, a line
  // taller for its closing line break) meets the middle card below its grade
  // line; the player's card on the right under them, clear of the notice's
  // box.
  const int card_x[4] = {4, 110, 216, 218}, card_y[4] = {2, 2, 2, 100};
  for (int i = 0; i < 4; ++i) {
    image.u16(static_cast<uint16_t>(kTeamColours + 2 * i), kTeamColour[i]);
    image.i16(static_cast<uint16_t>(kCardPositions + 4 * i), static_cast<int16_t>(card_x[i]));
    image.i16(static_cast<uint16_t>(kCardPositions + 4 * i + 2), static_cast<int16_t>(card_y[i]));
  }
  // The wreck tumbles through two offsets.
  const uint16_t wreck_frames = image.alloc(4);
  const uint8_t wreck_offsets[4] = {0, 0, 2, 0xFE};
  image.bytes(wreck_frames, wreck_offsets, 4);
  for (int g = 0; g < 3; ++g) image.u16(static_cast<uint16_t>(kGradeWreckFrames + 2 * g), wreck_frames);
  const uint16_t still = image.alloc(4);  // {0, 0} for both frames
  for (int i = 0; i < 4; ++i) write_tree(image, i, still);
  write_demo_race_crash(image);
  const uint16_t visible[kNodesPerTree] = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0};
  for (int k = 0; k < kNodesPerTree; ++k) image.u16(static_cast<uint16_t>(kTreeVisibility + 2 * k), visible[k]);
  // The track map's points; the path they make is full before the last few,
  // which repeat the last.
  const std::vector<std::pair<int, int>> points = map_points();
  for (int k = 0; k < kTrackPointCount; ++k) {
    const auto [x, y] = points[std::min<size_t>(static_cast<size_t>(k), points.size() - 1)];
    image.i16(static_cast<uint16_t>(kTrackPoints + 4 * k), static_cast<int16_t>(x));
    image.i16(static_cast<uint16_t>(kTrackPoints + 4 * k + 2), static_cast<int16_t>(y));
  }
  for (int s = 0; s < kLanes; ++s) image.u8(static_cast<uint16_t>(kLaneSpeedLoss + s), static_cast<uint8_t>(s < 4 ? 8 : 4));
  const int8_t steps[4] = {2, 0, -1, -2};
  for (int p = 0; p < 4; ++p) image.u8(static_cast<uint16_t>(kPlaceRatingSteps + p), static_cast<uint8_t>(steps[p]));
  image.u8(kRatingBase, 85);
  // No race held and no rivals drawn yet: the first turn's Rome may hold a
  // race, and it draws its rivals.
  image.u16(kLastRaceTurn, 0xFFFF);
  image.u16(kRivalsTurn, 0xFFFF);
  // Probes around a chariot at (x, y): 0 right, 1 right front, 2 left front,
  // 3 left, 4 ahead, 5 behind; the bump and hit boxes of the others.
  write_box(image, kProbeBoxes + 0, 37, -4, 52, 24);
  write_box(image, kProbeBoxes + 8, 37, -24, 52, -5);
  write_box(image, kProbeBoxes + 16, -16, -24, -1, -5);
  write_box(image, kProbeBoxes + 24, -16, -4, -1, 24);
  write_box(image, kProbeBoxes + 32, 4, -44, 32, -25);
  write_box(image, kProbeBoxes + 40, 4, 25, 32, 44);
  write_box(image, kContactBoxes, 2, -20, 34, 22);
  write_box(image, kContactBoxes + 8, 8, -10, 28, 12);
  image.u8(0x8412, 10);  // the parade's standing stages
  for (int c = 1; c < 5; ++c) image.u8(static_cast<uint16_t>(0x8412 + c), static_cast<uint8_t>(10 + 12 * c));
  for (int row = 155; row <= 169; ++row)  // a streak that starts low on the track trails shorter
    image.u16(static_cast<uint16_t>(0x8D0C - 2 * row), static_cast<uint16_t>(0xFFFF << ((row - 154) / 2)));

  auto text_at = [&](uint16_t pointer, std::string_view s) { image.u16(pointer, image.alloc_text(s)); };
  text_at(kNoMoneyText, "You cannot\nafford that.");
  text_at(kLeaveRaceText, "Leave the races?");
  for (int k = 0; k < 3; ++k)
    text_at(static_cast<uint16_t>(kSlowRivalTexts + 2 * k), "The " + std::string(kTeamColourName[k]) + " team's\n");
  text_at(kSlowRivalTail, "horses were\nfed wet hay.");
  text_at(kFasterHorseText, "Your horses\nrun faster.");
  text_at(kMoreLashesText, "Your driver has\na longer whip.");
  text_at(kAlreadyBoughtText, "You bought that\nalready.");
  image.text(kRaceWithoutBetText, "Race without\na bet?");
  image.text(kNoMoreSlowingText, "No more\nto bribe.");
  image.text(kBetLineHead, "Bet ");
  image.text(kBetLineMiddle, " at ");
  image.text(kBetLineTail, " to 1");
  const char* labels[3] = {"S", "L", "H"};  // speed, lashes, health
  for (int k = 0; k < 3; ++k) image.text(kStatusLabels[k], labels[k]);
  const char* places[4] = {"You win the race!", "You come second.", "You come third.", "You come last."};
  for (int p = 0; p < 4; ++p) text_at(static_cast<uint16_t>(kPlaceTexts + 2 * p), places[p]);
  text_at(kNotFinishedText, "Your chariot is wrecked.\nYou did not finish.");

  write_menu(image, kHorseMenu, horse_menu({"Old nags   20", "Good horses 50", "Arab horses 100", "Leave"}, "OGAL"));
  write_menu(image, kRaceMenu, race_panel_menu("THE RACES", {"Start the race", "Prepare", "Place a bet", "Leave"}, "SPBL"));
  write_menu(image, kBettingMenu, race_panel_menu("BETTING", {"Raise 10", "Lower 10", "Bet most", "Done"}, "RLMD"));
  write_menu(image, kPreparationMenu,
             race_panel_menu("PREPARE", {"Bribe a team 10", "Better feed 30", "Long whip 50", "Done"}, "BFWD"));
}

bool open_demo_race_archive(Archive& archive) {
  ArchiveBuilder builder;
  add_mrace_members(builder);
  return open_archive_from_bytes(archive, builder.dir_bytes(), builder.dat_bytes());
}

void add_mrace_members(ArchiveBuilder& mrace) {
  std::vector<Picture> race;
  for (int t = 0; t < 4; ++t)
    for (int step = 0; step < 2; ++step) race.push_back(horses(t, step));
  for (int g = 0; g < 3; ++g)
    for (int step = 0; step < 2; ++step) race.push_back(car(g, step));
  for (int t = 0; t < 4; ++t)
    for (int pose = 0; pose < 4; ++pose) race.push_back(driver(t, pose));
  race.push_back(overturning(0));
  race.push_back(overturning(1));
  Picture dragged = blank(30, 25, 0, 0);
  paint_wreck(dragged, 0, 0);
  race.push_back(dragged);
  for (int g = 0; g < 3; ++g) race.push_back(card_horse(g));
  add_bank(mrace, "chrt", race);
  // The lap marker: each frame covers the one before it whole (no pixel of
  // it is the transparent colour).
  std::vector<Picture> laps;
  const char* lap_labels[4] = {"LAP 1 OF 3", "LAP 2 OF 3", "LAST LAP", "FINISHED"};
  for (int lap = 0; lap < 4; ++lap) {
    Picture p(48, 10, kBlack);
    p.transparent = kClear;
    p.label(4, 2, lap_labels[lap], lap == 2 ? kYellow : kWhite);
    laps.push_back(p);
  }
  add_bank(mrace, "laps", laps);
  add_bank(mrace, "crs", crash_bank_frames());
  add_bank(mrace, "prade", parade_frames());
  add_picture(mrace, "raceest.vtp", strip(), false);
  add_picture(mrace, "stands.vtp", backdrop(), false);
  add_picture(mrace, "rchead.vtp", header(), false);
}

}  // namespace gamedata

#include "gamedata/demo/land_battle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battles/land_battle_outcome.h"
#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "gamedata/demo/land_battle_sprites.h"
#include "gamedata/font_builder.h"
#include "gamedata/menu_builder.h"
#include "gamedata/picture_builder.h"
#include "gamedata/sprite_builder.h"
#include "world/campaign_state.h"

namespace gamedata {

namespace {

// Sequences: 21 per kind; within a kind stand 0..3, walk 4..7, turn 8..12,
// fight 13..16, dead 17..20 (by facing). Pictures: 24 per kind, six per facing.
constexpr int kSequencesPerKind = 21;
constexpr int kPicturesPerKind = 24;
constexpr int kStandSeq = 0, kWalkSeq = 4, kTurnSeq = 8, kFightSeq = 13, kDeadSeq = 17;
constexpr uint8_t kStandLength = 1, kWalkLength = 2, kTurnLength = 1, kFightLength = 3, kDeadLength = 4;

// Sets by descending first sprite number; the foe's are recoloured and sets
// 1 and 3 have northern variants ('b' in place of the first letter).
struct SetSpec {
  uint16_t first;
  const char* name;
  int kind;
  bool foe;
};
constexpr SetSpec kSets[kBattleSpriteSetCount] = {
    {kFoeSpriteOffset + 3 * kPicturesPerKind, "fcm", 3, true},
    {kFoeSpriteOffset + 2 * kPicturesPerKind, "fle", 2, true},
    {kFoeSpriteOffset + 1 * kPicturesPerKind, "fel", 1, true},
    {kFoeSpriteOffset + 0 * kPicturesPerKind, "fin", 0, true},
    {3 * kPicturesPerKind, "pcm", 3, false},
    {2 * kPicturesPerKind, "ple", 2, false},
    {0, "pin", 0, false},
};

constexpr int kBodySlots = 16;
constexpr int kSkirmishSlots = 4;
// Slots 17..20 would read the anchors and the skirmishers' slot numbers.
constexpr int kFirstSkirmishSlot = 21;
constexpr uint16_t kFormationRecordSize = 2 + 2 * (kFirstSkirmishSlot + kSkirmishSlots);

// A formation as the player (facing -y) stands in it; the foe's is mirrored.
// Sixteen slots of the main body (0..15) that the units fill in order, light
// foot first, the commander's (16), and four skirmishers (the first four light
// foot units) in slots 21..24, whose offsets follow the record, so that the
// body keeps all sixteen slots of the counter: a legion at its caps (eight
// light foot and twelve heavy units) and the largest foe fill every one.
// Units of a rank stand a cell apart; ranks touch, light foot ahead of heavy.
// The anchors put the largest armies on the screen, the player's commander
// among his men and the foe's front four rows from the player's, the row of
// elephants between them.
struct FormationSpec {
  const char* name;
  std::array<std::array<int8_t, 2>, kBodySlots> body;
  std::array<int8_t, 2> commander;
  std::array<std::array<int8_t, 2>, kSkirmishSlots> skirmishers;
  std::array<uint8_t, 2> player_anchor, foe_anchor;
};
const FormationSpec kFormations[kFormationCount] = {
    {"Triple line",
     {{{-11, 0}, {-7, 0}, {-3, 0}, {1, 0}, {5, 0}, {9, 0}, {-9, 2}, {-5, 2}, {-1, 2}, {3, 2}, {7, 2}, {-9, 4}, {-5, 4},
       {-1, 4}, {3, 4}, {7, 4}}},
     {0, 6},
     {{{-10, -3}, {-4, -3}, {2, -3}, {8, -3}}},
     {23, 27},
     {20, 17}},
    {"Wedge",
     {{{-3, 0}, {1, 0}, {-7, 2}, {-3, 2}, {1, 2}, {5, 2}, {-7, 4}, {-3, 4}, {1, 4}, {5, 4}, {-11, 6}, {-7, 6}, {-3, 6},
       {1, 6}, {5, 6}, {9, 6}}},
     {0, 8},
     {{{-10, -1}, {8, -1}, {-13, 2}, {11, 2}}},
     {24, 25},
     {19, 19}},
    {"Column",
     {{{-5, 0}, {-1, 0}, {3, 0}, {-5, 2}, {-1, 2}, {3, 2}, {-5, 4}, {-1, 4}, {3, 4}, {-5, 6}, {-1, 6}, {3, 6}, {-5, 8},
       {-1, 8}, {3, 8}, {-1, 10}}},
     {3, 11},
     {{{-10, -1}, {7, -1}, {-10, 4}, {7, 4}}},
     {23, 25},
     {19, 19}},
    {"Square",
     {{{-9, 0}, {-5, 0}, {-1, 0}, {3, 0}, {7, 0}, {-10, 2}, {6, 2}, {-10, 4}, {6, 4}, {-10, 6}, {6, 6}, {-9, 8}, {-5, 8},
       {-1, 8}, {3, 8}, {7, 8}}},
     {-1, 5},  // inside the square, with the skirmishers
     {{{-6, 2}, {2, 2}, {-6, 5}, {2, 5}}},
     {24, 24},
     {19, 19}},
    {"Open order",
     {{{-9, 0}, {-4, 0}, {1, 0}, {6, 0}, {-7, 2}, {-2, 2}, {3, 2}, {8, 2}, {-9, 4}, {-4, 4}, {1, 4}, {6, 4}, {-7, 6},
       {-2, 6}, {3, 6}, {8, 6}}},
     {0, 8},
     {{{-8, -3}, {-3, -3}, {2, -3}, {7, -3}}},
     {22, 27},
     {21, 17}},
};
// The elephants' row, between the armies, and their columns from the middle
// of the foe's front outwards.
constexpr int8_t kElephantRow = 21;
constexpr int8_t kElephantColumns[6] = {-4, 1, -9, 6, -14, 11};

// Tactics: the moves of the player's side (the foe's are mirrored), one per
// deployment slot 0..24. The lengths keep an army that meets nobody on the
// field: the armies start four rows apart, with a few cells to either side.
constexpr int kTacticBlock = kFirstSkirmishSlot + kSkirmishSlots;
enum TacticBlock { kAdvance, kCharge, kForward, kFallBack, kFlankFirst };
uint16_t block_offset(int block) { return static_cast<uint16_t>(block * kTacticBlock); }
constexpr uint16_t kNoTacticMove = 0xFFFF;
struct TacticSpec {
  const char* name;
  int moves[3];  // blocks, -1 for no move
  uint8_t behaviour;
};
const TacticSpec kTactics[kTacticCount] = {
    {"Advance", {kAdvance, -1, -1}, 1},
    {"Hold fast", {-1, -1, -1}, 1},
    {"Outflank", {kFlankFirst, kForward, -1}, 1},
    {"Charge", {kCharge, -1, -1}, 0},
    {"Feigned flight", {kFallBack, kCharge, -1}, 1},
};

uint8_t forward(int cells) { return make_move(3, cells); }

struct Texts {
  uint16_t at;
  const char* text;
};

void text_pointer(ImageBuilder& image, uint16_t slot, std::string_view text) { image.u16(slot, image.alloc_text(text)); }

void write_unit_tables(ImageBuilder& image) {
  for (int k = 0; k < 4; ++k) {
    image.u8(static_cast<uint16_t>(kUnitWidths + k), kDemoUnitWidths[k]);
    image.u8(static_cast<uint16_t>(kUnitDepths + k), kDemoUnitDepths[k]);
  }
  // Blow factors: the larger, the fewer men a blow kills. Heavy foot and
  // elephants stand better; flank and rear blows hurt more.
  const int defence[3] = {16, 40, 24};
  const int attacker_scale[3] = {4, 2, 3};   // quarters
  const int facing_scale[4] = {2, 3, 5, 3};  // fifths: rear, flank, front, flank
  for (int a = 0; a < 3; ++a)
    for (int d = 0; d < 3; ++d)
      for (int f = 0; f < 4; ++f)
        image.u8(static_cast<uint16_t>(kBlowFactors + (a * 3 + d) * 4 + f),
                 static_cast<uint8_t>(defence[d] * attacker_scale[a] / 4 * facing_scale[f] / 5));
  const uint8_t men_per_roll[4] = {25, 2, 20, 0};
  for (int k = 0; k < 4; ++k) image.u8(static_cast<uint16_t>(kMenPerRoll + k), men_per_roll[k]);
  // The foe's attack test: bolder with high morale, and when few units are left.
  const uint8_t attack[4][4] = {{10, 15, 20, 25}, {0, 5, 10, 15}, {0, 0, 5, 10}, {0, 0, 0, 5}};
  for (int r = 0; r < 4; ++r)
    for (int m = 0; m < 4; ++m) image.u8(static_cast<uint16_t>(kFoeAttackTable + r * 4 + m), attack[r][m]);
  const uint16_t smallest_kind2[4] = {300, 250, 200, 200};
  for (int d = 0; d < 4; ++d) image.u16(static_cast<uint16_t>(kKind2MinSize + 2 * d), smallest_kind2[d]);
  for (int i = 0; i < 16; ++i) {
    image.u8(static_cast<uint16_t>(kTurnShiftX + i), 0);
    image.u8(static_cast<uint16_t>(kTurnShiftY + i), 0);
  }
}

void write_animation_tables(ImageBuilder& image) {
  uint16_t identity = image.alloc(1);
  image.u8(identity, 255);
  uint16_t fight_map = image.alloc(kFightLength);
  const uint8_t fight_frames[kFightLength] = {0, 1, 0};
  image.bytes(fight_map, fight_frames, kFightLength);
  uint16_t still_map = image.alloc(kDeadLength);
  const uint8_t still[kDeadLength] = {0, 0, 0, 0};
  image.bytes(still_map, still, kDeadLength);
  uint16_t no_offsets = image.alloc(2 * kDeadLength);
  const uint8_t zeros[2 * kDeadLength] = {};
  image.bytes(no_offsets, zeros, sizeof zeros);

  // The picture each turn sequence shows: the facing the unit swings through.
  const int turn_facing[5] = {3, 1, 2, 0, 2};
  for (int kind = 0; kind < 4; ++kind) {
    int seq0 = kind * kSequencesPerKind, pic0 = kind * kPicturesPerKind;
    auto seq = [&](int s, int picture, uint8_t length, uint16_t map) {
      int n = seq0 + s;
      image.u16(static_cast<uint16_t>(kSequenceFirstSprite + 2 * n), static_cast<uint16_t>(pic0 + picture));
      image.u8(static_cast<uint16_t>(kSequenceLength + n), length);
      image.u16(static_cast<uint16_t>(kFrameMaps + 2 * n), map);
      image.u16(static_cast<uint16_t>(kFrameOffsets + 2 * n), no_offsets);
    };
    for (int f = 0; f < 4; ++f) {
      seq(kStandSeq + f, 6 * f + kPoseStand, kStandLength, identity);
      seq(kWalkSeq + f, 6 * f + kPoseWalkA, kWalkLength, identity);
      seq(kFightSeq + f, 6 * f + kPoseFightA, kFightLength, fight_map);
      seq(kDeadSeq + f, 6 * f + kPoseDead, kDeadLength, still_map);
    }
    for (int t = 0; t < 5; ++t) seq(kTurnSeq + t, 6 * turn_facing[t] + kPoseStand, kTurnLength, identity);
    const int first_of_anim[5] = {kStandSeq, kWalkSeq, kTurnSeq, kFightSeq, kDeadSeq};
    for (int a = 0; a < 5; ++a)
      for (int f = 0; f < 4; ++f)
        image.u8(static_cast<uint16_t>(kSequenceTable + (a * 4 + kind) * 4 + f),
                 static_cast<uint8_t>(seq0 + first_of_anim[a] + f));
    for (int side = 0; side < 2; ++side)
      image.u8(static_cast<uint16_t>(kStartSequences + 2 * kind + side),
               static_cast<uint8_t>(seq0 + kStandSeq + (side == 0 ? 3 : 1)));
  }
  const uint8_t next[5] = {kAnimStand, kAnimStand, kAnimStand, kAnimStand, kAnimDead};
  for (int a = 0; a < 5; ++a) image.u8(static_cast<uint16_t>(kNextAnim + a), next[a]);
}

void write_sprite_sets(ImageBuilder& image) {
  for (int c = 0; c < 16; ++c) image.u8(static_cast<uint16_t>(kFoeRecolourMap + c), static_cast<uint8_t>(c));
  // One colour per foe: blues, yellows, whites and greys that stand out on
  // grass and sand (never the transparent colour).
  const uint8_t palette[8] = {1, 14, 15, 3, 5, 9, 11, 8};
  for (int id = 0; id < kProvinceCount + 1; ++id)
    image.u8(static_cast<uint16_t>(kFoeColours + id), palette[id % 8]);
  for (int k = 0; k < kBattleSpriteSetCount; ++k) {
    auto at = static_cast<uint16_t>(kBattleSpriteSets + kBattleSpriteSetSize * k);
    image.u16(at, kSets[k].first);
    image.u16(static_cast<uint16_t>(at + 2), 0);
    image.text(static_cast<uint16_t>(at + 4), kSets[k].name);
    image.u8(static_cast<uint16_t>(at + 8), kSets[k].foe ? 1 : 0);
    image.u8(static_cast<uint16_t>(at + 9), 0);
  }
}

MenuSpec choice_menu(Rect box, const std::string& title, const std::vector<std::string>& labels,
                     const std::string& hotkeys) {
  MenuSpec menu;
  menu.box = box;
  menu.text_colour = 0;
  menu.title = title;
  menu.frame_flags = {1, 0};
  menu.items = stacked_items(labels, hotkeys, 6, 20, box.x1 - box.x0 - 10, 10, 11);
  return menu;
}

void write_formations_and_tactics(ImageBuilder& image) {
  std::vector<std::string> names;
  for (const FormationSpec& f : kFormations) names.push_back(f.name);
  write_menu(image, kFormationMenu, choice_menu({96, 24, 224, 104}, "Formation", names, "TWCSO"));
  write_menu(image, kTacticMenu, choice_menu({96, 24, 224, 92}, "Tactic", {"", "", "", ""}, "AHOC"));

  for (int f = 0; f < kFormationCount; ++f) {
    const FormationSpec& spec = kFormations[f];
    uint16_t r = image.alloc(kFormationRecordSize);
    image.u16(static_cast<uint16_t>(kFormationRecords + 2 * f), r);
    image.u16(r, 0);
    auto slot = [&](int k, std::array<int8_t, 2> offset) {
      image.u8(static_cast<uint16_t>(r + 2 + 2 * k), static_cast<uint8_t>(offset[0]));
      image.u8(static_cast<uint16_t>(r + 3 + 2 * k), static_cast<uint8_t>(offset[1]));
    };
    for (int k = 0; k < kBodySlots; ++k) slot(k, spec.body[static_cast<size_t>(k)]);
    slot(kCommanderSlot, spec.commander);
    image.u8(static_cast<uint16_t>(r + 36), spec.player_anchor[0]);
    image.u8(static_cast<uint16_t>(r + 37), spec.player_anchor[1]);
    image.u8(static_cast<uint16_t>(r + 38), spec.foe_anchor[0]);
    image.u8(static_cast<uint16_t>(r + 39), spec.foe_anchor[1]);
    for (int i = 0; i < kSkirmishSlots; ++i) {
      image.u8(static_cast<uint16_t>(r + 40 + i), static_cast<uint8_t>(kFirstSkirmishSlot + i));
      slot(kFirstSkirmishSlot + i, spec.skirmishers[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 6; ++i)
      image.u8(static_cast<uint16_t>(kKind1Columns + 6 * f + i),
               static_cast<uint8_t>(spec.foe_anchor[0] + kElephantColumns[i]));
    image.u8(static_cast<uint16_t>(kKind1Rows + f), static_cast<uint8_t>(kElephantRow));

    for (int t = 0; t < kTacticCount; ++t) {
      const TacticSpec& tactic = kTactics[t];
      auto at = static_cast<uint16_t>(kTacticRecords + 50 * f + kTacticRecordSize * t);
      image.u16(at, image.alloc_text(tactic.name));
      for (int j = 0; j < 3; ++j) {
        int block = tactic.moves[j];
        if (block == kFlankFirst) block = kFlankFirst + f;
        image.u16(static_cast<uint16_t>(at + 2 + 2 * j), block < 0 ? kNoTacticMove : block_offset(block));
      }
      image.u8(static_cast<uint16_t>(at + 8), tactic.behaviour);
      image.u8(static_cast<uint16_t>(at + 9), 0);
    }
  }

  // The foe's choices by its style (province foe_style 0..3): rows by the
  // number of its units, weights of formations 0..3 (the rest is open order).
  const uint8_t formation_odds[4][4] = {{30, 20, 20, 10}, {50, 30, 10, 0}, {10, 10, 30, 40}, {20, 40, 20, 0}};
  for (int style = 0; style < 4; ++style)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 5; ++k)
        image.u8(static_cast<uint16_t>(kFoeFormationOdds + 20 * style + 5 * row + k),
                 k < 4 ? formation_odds[style][(k + row) % 4] : 0);
  // Tactic weights (advance, hold, outflank, charge; the rest feigned flight)
  // for each player formation; style 0 draws uniformly.
  const uint8_t tactic_odds[4][4] = {{0, 0, 0, 0}, {30, 5, 20, 40}, {20, 50, 10, 10}, {15, 10, 40, 5}};
  for (int style = 0; style < 4; ++style) {
    uint16_t block = 0;
    if (style != 0) {
      block = image.alloc(25);
      for (int pf = 0; pf < 5; ++pf)
        for (int k = 0; k < 5; ++k)
          image.u8(static_cast<uint16_t>(block + 5 * pf + k), k < 4 ? tactic_odds[style][(k + pf) % 4] : 0);
    }
    for (int f = 0; f < kFormationCount; ++f) image.u16(static_cast<uint16_t>(kFoeTacticOdds + 2 * (5 * style + f)), block);
  }
}

void write_pause_and_panel(ImageBuilder& image) {
  const char* labels[4] = {"S Orders", "D Resume", "M Attack", "R Retreat"};
  for (int b = 0; b < 4; ++b) {
    auto x0 = static_cast<int16_t>(4 + 79 * b);
    auto at = static_cast<uint16_t>(kPauseButtons + 8 * b);
    image.i16(at, x0);
    image.i16(static_cast<uint16_t>(at + 2), 2);
    image.i16(static_cast<uint16_t>(at + 4), static_cast<int16_t>(x0 + 74));
    image.i16(static_cast<uint16_t>(at + 6), 19);
    text_pointer(image, static_cast<uint16_t>(kPauseButtonLabels + 2 * b), labels[b]);
  }
  text_pointer(image, kOrderAttackPtr, "Attack");
  text_pointer(image, kOrderAllUnitsPtr, ", all units!");
  text_pointer(image, kPlayerUnitWordPtr, " cohort");
  const int8_t near[kNearCellCount][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1},
                                          {1, -1}, {-1, 1}, {2, 0}, {0, 2}, {-2, 0}, {0, -2}};
  for (int k = 0; k < kNearCellCount; ++k) {
    image.u8(static_cast<uint16_t>(kNearCellOffsets + 2 * k), static_cast<uint8_t>(near[k][0]));
    image.u8(static_cast<uint16_t>(kNearCellOffsets + 2 * k + 1), static_cast<uint8_t>(near[k][1]));
  }
  const Texts inline_texts[] = {
      {kRetreatAllText, "All units fall back"}, {kRetreatOneText, "Fall back"}, {kAttackOneText, " number "},
      {kFoeUnitWord, " band"}, {kRoutedWord, "Routed"}, {kCommanderMoraleText, "\nMorale "},
      {kCommanderCommandText, " Reach "},
  };
  for (const Texts& t : inline_texts) image.text(t.at, t.text);
  // One word for both sides' troops of a kind; the first line names the unit
  // as each people calls it ("XII cohort", "XXX band").
  const char* kinds[4] = {" light", " elephants", " heavy", "The enemy's chieftain"};
  for (int k = 0; k < 4; ++k) text_pointer(image, static_cast<uint16_t>(kUnitKindWords + 2 * k), kinds[k]);
  // Red, yellow, blue and green by rating, each clear on the panel's mid
  // grey: the red and blue dark (the colour sets darken red), the yellow and
  // the light green bright.
  const uint16_t rating_colours[4] = {4, 14, 1, 10};
  for (int m = 0; m < 4; ++m) image.u16(static_cast<uint16_t>(kRatingColours + 2 * m), rating_colours[m]);
}

// The end of the report: the words "lost" and "left" on the rows of the
// figures drawn beside them. The report is set about its middle row in lines
// of the text font's pitch, so the blank lines before, between and after the
// words decide where they fall: the ones that set both nearest their rows,
// within `room` characters.
std::string report_labels(int lines_before, size_t room) {
  const FontDesign font = demo_text_font();
  const int pitch = font.height + font.line_gap;
  std::string best;
  int best_miss = 1 << 30;
  for (int before = 2; before <= 6; ++before)
    for (int between = 1; between <= 3; ++between)
      for (int after = 0; after <= 4; ++after) {
        const int lost = lines_before + before, left = lost + between, lines = left + 1 + after;
        const int top = kReportMiddleRow - lines * pitch / 2;
        const int miss = std::max(std::abs(top + lost * pitch - kReportLossRow),
                                  std::abs(top + left * pitch - kReportSurvivorRow));
        std::string s = "!";
        s.append(static_cast<size_t>(before), '\n').append("lost");
        s.append(static_cast<size_t>(between), '\n').append("left");
        s.append(static_cast<size_t>(after), '\n');
        if (s.size() < room && (miss < best_miss || (miss == best_miss && s.size() < best.size()))) {
          best = s;
          best_miss = miss;
        }
      }
  return best;
}

void write_report_texts(ImageBuilder& image) {
  const char* win_opening = "VICTORY!\n";
  text_pointer(image, kWinOpeningPtr, win_opening);
  text_pointer(image, kLossOpeningPtr, "DEFEAT!\n");
  text_pointer(image, kWinClosingPtr, "Glory to the ");
  text_pointer(image, kLossClosingPtr, "Shame upon the ");
  // Each inline text keeps to the room before the next one.
  // The foe's name is the people's own ("The Germans"), so it stands apart.
  std::vector<std::string> parts = {"The legion ", " met the\nforces of ", "\n(", ").\nThey chose ",
                                    ", we chose ", ".\n", " led the army.\n", " at "};
  int lines_before = static_cast<int>(std::count(win_opening, win_opening + std::strlen(win_opening), '\n'));
  for (const std::string& part : parts) lines_before += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
  parts.push_back(report_labels(lines_before, kLossClosingPtr - kReportTexts[8]));  // the pointers follow
  for (int i = 0; i < 9; ++i) image.text(kReportTexts[i], parts[static_cast<size_t>(i)]);
  if (!image.is_written(kFoeNames)) {
    const char* foes[4] = {"tribal chiefs", "city elders", "rebel kings", "warlords"};
    for (int id = 0; id < kProvinceCount; ++id) text_pointer(image, static_cast<uint16_t>(kFoeNames + 2 * id), foes[id % 4]);
  }
}

// The battlefields: grass with a stream, or sand; whole pages of 4-bit colour.
uint32_t noise(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

Picture field_picture(uint8_t colour_set, int base, int tuft) {
  Picture p(320, 200, static_cast<uint8_t>(base));
  p.colour_set = colour_set;
  p.transparent = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint32_t n = noise(x, y) % 100;
      if (n < 18) p.set(x, y, static_cast<uint8_t>(base + 1));
      else if (n < 30) p.set(x, y, static_cast<uint8_t>(base - 1));
      else if (n < 32) p.set(x, y, static_cast<uint8_t>(tuft));
    }
  // A faint dot in the middle of every cell, so the ground reads as a plain
  // seen from above.
  for (int gx = 0; gx < kGridSize; ++gx)
    for (int gy = 0; gy < kGridSize; ++gy) p.set((gx - gy) * 8 + 164, (gx + gy) * 4 - 74, static_cast<uint8_t>(base - 2));
  return p;
}

Picture stream_picture() {
  Picture p(120, 70, 0);
  p.transparent = 0;
  p.colour_set = 9;
  p.hot_x = 0;
  p.hot_y = -130;  // placed at the bottom-left corner of the field
  for (int x = 0; x < 120; ++x) {
    int centre = 58 - x / 2;
    for (int y = centre - 5; y <= centre + 5; ++y) p.set(x, y, static_cast<uint8_t>(y == centre - 5 || y == centre + 5 ? 12 : 8 + (noise(x, y) % 3)));
  }
  return p;
}

Picture desert_picture() {
  Picture p = field_picture(14, 9, 12);
  // Long dunes.
  for (int d = 0; d < 6; ++d)
    for (int x = 0; x < 320; ++x) {
      int y = 20 + d * 34 + static_cast<int>(6 * ((x + d * 50) % 90) / 90);
      p.set(x, y, 6);
      p.set(x, y + 1, 7);
    }
  return p;
}

void add_unit_banks(ArchiveBuilder& batl) {
  for (const SetSpec& set : kSets) {
    for (TroopLook look : {TroopLook::kRoman, TroopLook::kNorthern}) {
      if (look == TroopLook::kNorthern && !(set.foe && (set.kind == 0 || set.kind == 2))) continue;
      SpriteBankBuilder bank;
      for (int f = 0; f < 4; ++f)
        for (int pose = 0; pose < kPoseCount; ++pose) bank.add_frame(battle_unit_picture(set.kind, f, pose, look));
      std::string name = set.name;
      if (look == TroopLook::kNorthern) name[0] = 'b';
      bank.add_to(batl, name, true);
    }
  }
}

}  // namespace

Bytes demo_tactics_table() {
  Bytes table(kTacticsTableSize, kNoMove);
  auto fill = [&](int block, auto move_of_slot) {
    for (int s = 0; s < kTacticBlock; ++s) table[static_cast<size_t>(block * kTacticBlock + s)] = move_of_slot(s);
  };
  // The men's slots: the body's and the skirmishers'.
  auto men = [](int s) { return s < kBodySlots || s >= kFirstSkirmishSlot; };
  fill(kAdvance, [&](int s) { return men(s) ? forward(8) : s == kCommanderSlot ? forward(4) : kNoMove; });
  fill(kCharge, [&](int s) { return men(s) ? forward(9) : s == kCommanderSlot ? forward(5) : kNoMove; });
  fill(kForward, [&](int s) { return men(s) ? forward(8) : kNoMove; });
  fill(kFallBack, [&](int s) { return men(s) ? make_move(1, 2) : kNoMove; });
  // Outflanking: the wings of each formation swing out, the centre waits.
  for (int f = 0; f < kFormationCount; ++f)
    fill(kFlankFirst + f, [&](int s) -> uint8_t {
      if (!men(s)) return kNoMove;
      const FormationSpec& spec = kFormations[f];
      int dx = s < kBodySlots ? spec.body[static_cast<size_t>(s)][0]
                              : spec.skirmishers[static_cast<size_t>(s - kFirstSkirmishSlot)][0];
      if (dx < -5) return make_move(2, 2);
      if (dx > 3) return make_move(0, 2);
      return forward(2);
    });
  return table;
}

void write_demo_land_battle(ImageBuilder& image) {
  write_unit_tables(image);
  write_animation_tables(image);
  write_sprite_sets(image);
  write_formations_and_tactics(image);
  write_pause_and_panel(image);
  write_report_texts(image);
}

void add_land_battle_members(ArchiveBuilder& batl) {
  add_picture(batl, "battlenw.vtp", field_picture(6, 6, 11), true);
  add_picture(batl, "water.vtp", stream_picture(), true);
  add_picture(batl, "desert.vtp", desert_picture(), true);
  add_unit_banks(batl);
  batl.add_packed("tactics.lzw", demo_tactics_table());
}

}  // namespace gamedata

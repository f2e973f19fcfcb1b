#include "gamedata/demo/gladiators.h"

#include <string>
#include <vector>

#include "arena/gladiator_data.h"
#include "world/campaign_state.h"
#include "engine/menus.h"
#include "gamedata/demo/gladiator_art.h"
#include "gamedata/menu_builder.h"
#include "gamedata/record_fields.h"
#include "gamedata/sprite_builder.h"

namespace gamedata {

namespace {

// Member names written into the image by write_texts and used again by add_gladiator_members, so
// one constant gives both the reference and the member.
constexpr const char* kEntryPicture = "gladent.vtp";
constexpr const char* kPortraitSet = "GPRT";
constexpr const char* kArenaSet = "GLADS";
// Indexed by fighter type 0 or 1; the player's sets are built facing left and the opponent's
// facing right.
constexpr const char* kPlayerSets[2] = {"PGLA", "PGLB"};
constexpr const char* kOpponentSets[2] = {"OGLA", "OGLB"};
// Tunic colours passed to fighter_pose, so the two sides' sets are drawn in different colours.
constexpr uint8_t kPlayerTunic = 12, kOpponentTunic = 9;

// One row of kGladiators: the name, starting wins, fighting style and fighter type that
// write_records copies into a record.
struct DemoGladiator {
  const char* name;  // a numeral follows directly from the second generation on
  uint8_t wins, style, type;
};

// Style 4 (Flamma) fights on past his wounds and does not yield.
const DemoGladiator kGladiators[kGladiatorCount] = {
    {"Spiculus ", 3, 2, 0}, {"Flamma", 1, 4, 1},    {"Priscus ", 0, 1, 0}, {"Verus ", 2, 3, 1},
    {"Crixus ", 0, 0, 0},   {"Tetraites ", 1, 2, 1}, {"Hermes ", 0, 3, 0},  {"Celadus ", 0, 1, 1},
    {"Amandus ", 0, 0, 1},  {"Triumphus ", 0, 2, 0}};

// The portraits: big and small of each type, then the plaque of a taken place.
constexpr uint8_t kHiredType = 4;

// One frame record: step, next frame, pose, flags.
struct FrameSpec {
  // Signed step in pixels for the frame, already multiplied by the facing in frame_table.
  int8_t dx;
  // The frame that follows, as an index into the same table, or one of kIdleFrame, kKillFrame and
  // kFightOverFrame.
  uint8_t next;
  // Sprite frame in the fighter set. It equals a FighterPose because add_fighter_set adds one
  // frame per pose in enum order.
  uint8_t pose;
  uint8_t flags;
};
// kCommand marks a frame that takes a new command. kHeavyAttack is the high and low bits together
// (0x02 | 0x04).
constexpr uint8_t kCommand = 1, kHighAttack = 0x02, kLowAttack = 0x04, kHeavyAttack = 0x06;
constexpr uint8_t kHighGuard = 0x08, kLowGuard = 0x10;
// Frames past the ones the rules name: the follow-through of each cut, the
// fall and the body on the sand. Every move comes back to a frame that takes a
// command; the fall from 9 runs to the end of the fight (255) without one, for
// a command point on the way would start it again. Both types share these.
constexpr uint8_t kHighCutBlow = 10, kLowCutBlow = 11, kLeapBlow = 12, kKneeling = 13, kFallen = 14,
                  kLyingStill = 15;

// Builds the sixteen frames for one facing. forward is -1 or +1 and multiplies every step, so for
// the player (-1) an advance moves -6 and a retreat +6. A cut runs from its wind-up to its blow
// and then back to idle, for example frame 3, then 10, then idle. The leap runs 6, then 12, then
// idle.
std::vector<FrameSpec> frame_table(int forward) {
  auto f = [forward](int dx) { return static_cast<int8_t>(dx * forward); };
  return {
      {0, kIdleFrame, kPoseStand, kCommand},                          // 0 idle
      {f(6), kIdleFrame, kPoseStep, kCommand},                        // 1 advance
      {f(-6), kIdleFrame, kPoseStep, kCommand},                       // 2 retreat
      {0, kHighCutBlow, kPoseWindUp, 0},                              // 3 high cut
      {f(2), kLowCutBlow, kPoseWindUp, 0},                            // 4 low cut
      {0, kIdleFrame, kPoseCrouch, kLowGuard | kCommand},             // 5 crouch
      {0, kLeapBlow, kPoseLeap, 0},                                   // 6 leap
      {0, kIdleFrame, kPoseShieldUp, kHighGuard | kCommand},          // 7 shield up
      {0, kKillFrame, kPoseDeathBlow, 0},                             // 8 the death blow
      {f(-3), kKneeling, kPoseHurt, 0},                               // 9 struck down
      {f(2), kIdleFrame, kPoseHighCut, kHighAttack},                  // 10
      {0, kIdleFrame, kPoseLowCut, kLowAttack},                       // 11
      {f(4), kIdleFrame, kPoseHighCut, kHeavyAttack},                 // 12
      {0, kFallen, kPoseKneel, 0},                                    // 13
      {0, kFightOverFrame, kPoseLying, 0},                            // 14
      {0, kLyingStill, kPoseLying, 0},                                // 15 defeated
  };
}

// Allocates one block for all the records and fills record k at FrameRecord(table, k). It returns
// the block's address for the per-type pointers. Each signed step is stored as its byte, so -6
// becomes 250.
uint16_t write_frame_table(ImageBuilder& image, int forward) {
  std::vector<FrameSpec> frames = frame_table(forward);
  const uint16_t table = image.alloc(kFrameRecordSize * frames.size());
  for (size_t k = 0; k < frames.size(); ++k) {
    const FrameRecord rec(table, static_cast<uint8_t>(k));
    image.u8(field_at(rec, FrameRecord::dx_at), static_cast<uint8_t>(frames[k].dx));
    image.u8(field_at(rec, FrameRecord::next_at), frames[k].next);
    image.u8(field_at(rec, FrameRecord::sprite_at), frames[k].pose);
    image.u8(field_at(rec, FrameRecord::flags_at), frames[k].flags);
  }
  return table;
}

void write_records(ImageBuilder& image) {
  for (int r = 0; r < kGladiatorCount + kStandInRecordCount; ++r) {
    const bool stand_in = r >= kGladiatorCount;
    const DemoGladiator g = stand_in ? DemoGladiator{"Hired", 0, 0, kHiredType} : kGladiators[r];
    const GladiatorRecord rec(r);
    image.u16(field_at(rec, GladiatorRecord::name_at), image.alloc_text(g.name));
    image.u8(field_at(rec, GladiatorRecord::generation_at), 1);
    image.u8(field_at(rec, GladiatorRecord::wins_at), g.wins);
    image.u8(field_at(rec, GladiatorRecord::losses_at), 0);
    image.u8(field_at(rec, GladiatorRecord::offer_state_at), kOfferFree);
    image.u8(field_at(rec, GladiatorRecord::style_at), g.style);
    image.u8(field_at(rec, GladiatorRecord::type_at), g.type);
    image.u8(field_at(rec, GladiatorRecord::grade_at), 0);
    image.u8(field_at(rec, GladiatorRecord::unused_at), 0);
  }
}

// Writes the sixteen bands as (colour, row) pairs. It then places fourteen sprites: six of frame 1
// in two rows of three, at x 7, 113 and 219 and y 2 or 102, and eight of frame 2 at x 101 and 207.
void write_selection_layout(ImageBuilder& image) {
  // Gold and bronze bands above, between and below the two rows of panels.
  const std::pair<uint8_t, uint8_t> lines[kSelectionLineCount] = {
      {14, 0},  {6, 1},   {6, 94},  {14, 95},  {14, 96},  {6, 97},  {6, 98},   {14, 99},
      {14, 100}, {6, 101}, {6, 194}, {14, 195}, {14, 196}, {6, 197}, {14, 198}, {1, 199}};
  for (int k = 0; k < kSelectionLineCount; ++k) {
    const SelectionLine line(k);
    image.u16(field_at(line, SelectionLine::colour_at), lines[k].first);
    image.u16(field_at(line, SelectionLine::row_at), lines[k].second);
  }
  struct Placed {
    int16_t x, y;
    uint8_t frame;
  };
  std::vector<Placed> sprites;
  for (int slot = 0; slot < 6; ++slot)
    sprites.push_back({static_cast<int16_t>(7 + 106 * (slot % 3)), static_cast<int16_t>(slot < 3 ? 2 : 102), 1});
  for (int16_t x : {101, 207})
    for (int16_t y : {20, 60, 120, 160}) sprites.push_back({x, y, 2});
  // Sprite k goes to SelectionSprite k, so the six slots come first in slot order, then the
  // frame-2 sprites column by column.
  for (size_t k = 0; k < sprites.size(); ++k) {
    const SelectionSprite placed(static_cast<int>(k));
    image.i16(field_at(placed, SelectionSprite::x_at), sprites[k].x);
    image.i16(field_at(placed, SelectionSprite::y_at), sprites[k].y);
    image.u8(field_at(placed, SelectionSprite::frame_at), sprites[k].frame);
    image.u8(field_at(placed, SelectionSprite::unused_at), 0);
  }
}

// Stores, for each grade, a pointer to its ordinary name and to its berserker name. It then stores
// the price text and writes the four-item TRAINING menu.
void write_grade_menu(ImageBuilder& image) {
  const char* grades[kGradeCount] = {"Novice", "Trained", "Seasoned", "Veteran"};
  const char* berserker[kGradeCount] = {"Brawler", "Killer", "Butcher", "Berserker"};
  for (int g = 0; g < kGradeCount; ++g) {
    image.u16(static_cast<uint16_t>(kGradeNames + 2 * g), image.alloc_text(grades[g]));
    image.u16(static_cast<uint16_t>(kBerserkerGradeNames + 2 * g), image.alloc_text(berserker[g]));
  }
  // The third character is the tens digit of the price, set for each grade.
  image.u16(kPriceTextPtr, image.alloc_text(", 10 gold"));
  MenuSpec menu;
  menu.box = {90, 50, 236, 140};
  menu.text_colour = 0;
  menu.title = "TRAINING";
  menu.frame_flags = {1, 0};
  menu.items = stacked_items({"1", "2", "3", "4"}, "1234", 8, 24, 130, 12, 14);
  write_menu(image, kGradeMenu, menu, kGradeMenuItems);
}

// Writes the fixed texts into their slots. For each type it then stores pointers to the player's
// and the opponent's set names, which are the members add_gladiator_members creates.
void write_texts(ImageBuilder& image) {
  image.text(kEntryPictureName, kEntryPicture);
  image.text(kPortraitSetName, kPortraitSet);
  image.text(kArenaSetName, kArenaSet);
  image.text(kGamesFailedText, "The games cannot be held.");
  image.text(kPairingCaption, "versus");
  image.text(kBeforeFightText, "");
  image.text(kAfterFightText, "Vale");
  image.text(kTooPoorText, "The games need 20 gold.");
  image.text(kFirstHirePrompt, "Choose your champion.");
  image.text(kNoMoneyLeftText, "Too little is left to hire an opponent.\nYour money is returned.");
  image.text(kSecondHirePrompt, "Now choose his opponent.");
  image.text(kGradeTooDearText, "The treasury cannot pay for that.");
  image.text(kWinsLabel, "Victories");
  image.text(kVerdictPrompt, "The crowd awaits your verdict.\nUp or the raised thumb: spare him.\n"
                             "Down or the lowered thumb: kill him.");
  for (int t = 0; t < 2; ++t) {
    image.u16(static_cast<uint16_t>(kPlayerFighterSetNames + 2 * t), image.alloc_text(kPlayerSets[t]));
    image.u16(static_cast<uint16_t>(kOpponentFighterSetNames + 2 * t), image.alloc_text(kOpponentSets[t]));
  }
}

// Builds one table facing -1 for the player and one facing +1 for the opponent, and points both
// types of a side at the same table, since frame_table does not depend on type. Every side and
// type is given frame 15 as its defeated frame.
void write_fight_tables(ImageBuilder& image) {
  const uint16_t player_table = write_frame_table(image, -1);  // the player faces left
  const uint16_t opponent_table = write_frame_table(image, +1);
  for (int t = 0; t < 2; ++t) {
    image.u16(static_cast<uint16_t>(kPlayerFrameTables + 2 * t), player_table);
    image.u16(static_cast<uint16_t>(kOpponentFrameTables + 2 * t), opponent_table);
    image.u8(static_cast<uint16_t>(kPlayerDefeatedFrames + t), kLyingStill);
    image.u8(static_cast<uint16_t>(kOpponentDefeatedFrames + t), kLyingStill);
  }
  const uint8_t cautious[kCloseMoveCount] = {5, 7, 3, 2, 4, 5, 7, 3, 2, 4};
  const uint8_t bold[kCloseMoveCount] = {3, 4, 6, 3, 4, 3, 4, 7, 5, 6};
  image.bytes(kCloseMovesCautious, cautious, kCloseMoveCount);
  image.bytes(kCloseMovesBold, bold, kCloseMoveCount);
  const uint8_t crowd_songs[3] = {2, 5, 6};
  image.bytes(kCrowdSongs, crowd_songs, 3);
  image.u8(kComputerTempo, 0);

  // The verdict boxes shifted by (79, 20) from the picture-relative constants. The spare box spans
  // x 89..132 and y 28..71; the kill box spans x 181..224 on the same rows.
  const Rect spare = {static_cast<int16_t>(79 + kSpareBoxLeft), 20 + kVerdictBoxTop,
                      static_cast<int16_t>(79 + kSpareBoxLeft + kVerdictBoxSize - 1),
                      static_cast<int16_t>(20 + kVerdictBoxTop + kVerdictBoxSize - 1)};
  const Rect kill = {static_cast<int16_t>(79 + kKillBoxLeft), spare.y0,
                     static_cast<int16_t>(79 + kKillBoxLeft + kVerdictBoxSize - 1), spare.y1};
  write_rect(image, kSpareBox, spare);
  write_rect(image, kKillBox, kill);
}

// Adds one bank per fighter set with a frame for each FighterPose in enum order, so a frame
// record's pose value is the index of its frame in the bank.
void add_fighter_set(ArchiveBuilder& mglad, const char* name, int type, bool facing_right, uint8_t tunic) {
  SpriteBankBuilder set;
  for (int pose = 0; pose < kFighterPoseCount; ++pose)
    set.add_frame(fighter_pose(type, static_cast<FighterPose>(pose), facing_right, tunic));
  set.add_to(mglad, name, true);
}

}  // namespace

void write_demo_gladiators(ImageBuilder& image) {
  write_records(image);
  write_selection_layout(image);
  write_grade_menu(image);
  write_texts(image);
  write_fight_tables(image);
  // No games fought yet: games arranged in the first turn but left before the
  // fight may be tried again that turn.
  image.u16(kLastGamesTurn, 0xFFFF);
}

void add_gladiator_members(ArchiveBuilder& mglad) {
  add_picture(mglad, kArenaBottomMember, arena_bottom_picture(), true);
  add_picture(mglad, kEntryPicture, arena_entry_picture(), true);

  SpriteBankBuilder portraits;
  for (bool big : {true, false})
    for (int type = 0; type < 2; ++type) portraits.add_frame(gladiator_portrait(type, big));
  portraits.add_frame(hired_portrait(true));
  portraits.add_frame(hired_portrait(true));
  portraits.add_frame(hired_portrait(false));
  portraits.add_to(mglad, kPortraitSet, true);

  SpriteBankBuilder arena;
  arena.add_frame(arena_upper_picture());
  arena.add_frame(selection_panel());
  arena.add_frame(selection_torch());
  arena.add_frame(verdict_picture());
  arena.add_to(mglad, kArenaSet, true);

  // Each type gets a player set drawn facing left, which matches the player's frame table with
  // forward -1, and an opponent set facing right.
  for (int type = 0; type < 2; ++type) {
    add_fighter_set(mglad, kPlayerSets[type], type, false, kPlayerTunic);
    add_fighter_set(mglad, kOpponentSets[type], type, true, kOpponentTunic);
  }
}

}  // namespace gamedata

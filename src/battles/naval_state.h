// The naval battle's state: the two flagships' values in the image (ship 0 the
// computer's, ship 1 the player's), the offsets of the battle's tables and
// texts, and the sprite sets and timers the module holds while it runs.
#pragma once
#include <cstdint>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/ds_image.h"
#include "engine/sprites.h"

constexpr int kComputerShip = 0;
constexpr int kPlayerShip = 1;
constexpr int kShipTypes = 3;
constexpr int kHeadings = 16;

// End reason of a duel whose enemy flagship fled past the sea's edge.
constexpr uint32_t kEnemyFledReason = 8;

// Flagship values (ship 0 at these offsets, ship 1 after it).
constexpr uint16_t kShipSkill = 0xC36E;
constexpr uint16_t kShipBearing = 0xC370;
constexpr uint16_t kShipX = 0xC372;
constexpr uint16_t kShipY = 0xC374;
constexpr uint16_t kShipType = 0xC37A;
constexpr uint16_t kStatusMessageTimer = 0xC37C;
constexpr uint16_t kFleetLossRemainder = 0xC37E;
constexpr uint16_t kShipCrew = 0xC384;
constexpr uint16_t kShipDistance = 0xC388;
constexpr uint16_t kRammer = 0xC38A;
constexpr uint16_t kFleetRoundInterval = 0xC38C;
constexpr uint16_t kShipHeading = 0xC38E;
constexpr uint16_t kShipSpeed = 0xC390;
constexpr uint16_t kShipSpeedLevel = 0xC392;
constexpr uint16_t kShipHull = 0xC394;
constexpr uint16_t kShipOarFrame = 0xC396;
constexpr uint16_t kMissileState = 0xC398;
constexpr uint16_t kLevelRequest = 0xC39A;
constexpr uint16_t kTurnRequest = 0xC39C;
constexpr uint16_t kShipFracX = 0xC39E;
constexpr uint16_t kShipFracY = 0xC3A0;
constexpr uint16_t kFireCounter = 0xC3A6;
constexpr uint16_t kGrappleTimer = 0xC3B0;
constexpr uint16_t kArrowsActive = 0xC3C2;
constexpr uint16_t kArrowsRange = 0xC3C4;
constexpr uint16_t kMissileRange = 0xC3C8;
constexpr uint16_t kMissileHeading = 0xC3CC;
constexpr uint16_t kArrowsHeading = 0xC3CE;
constexpr uint16_t kMissileX = 0xC3D0;
constexpr uint16_t kMissileY = 0xC3D2;
constexpr uint16_t kArrowsX = 0xC3D8;
constexpr uint16_t kArrowsY = 0xC3DA;
constexpr uint16_t kMissileFracX = 0xC3E0;
constexpr uint16_t kMissileFracY = 0xC3E2;
constexpr uint16_t kArrowsFracX = 0xC3E8;
constexpr uint16_t kArrowsFracY = 0xC3EA;
constexpr uint16_t kShipBox = 0xC3F0;
constexpr uint16_t kFleetHits = 0xC400;
constexpr uint16_t kFleetTotals = 0xC404;
constexpr uint16_t kMenAboard = 0xC408;
constexpr uint16_t kMissileFrame = 0x98BE;
constexpr uint16_t kFireFrame = 0x98E0;

// Set-up tables and the type menu.
constexpr uint16_t kStartPositions = 0x971A;  // player x, y, computer x, y
constexpr uint16_t kHullByType = 0x8EE2;
constexpr uint16_t kComputerSkillBonus = 0x8EE6;
constexpr uint16_t kPlayerSkillBonus = 0x8EEA;
constexpr uint16_t kSpeedByTypeAndLevel = 0x9818;
constexpr uint16_t kTypeMenu = 0x9750;
constexpr uint16_t kTypeMenuItems = 0x972C;
constexpr uint16_t kTypeLabels = 0x9722;
constexpr uint16_t kTypeHotkeys = 0x9728;

// Member names (archive "NAVL": sea and oars; "MNAVAL": the rest).
constexpr uint16_t kSeaPictureName = 0x97CC;
constexpr uint16_t kOarsLowName = 0x97D8;
constexpr uint16_t kOarsHighName = 0x97DE;
constexpr uint16_t kEffectsName = 0x97F0;
constexpr uint16_t kBoardingName = 0x97F6;
constexpr uint16_t kHullTablesName = 0x97FB;
constexpr uint16_t kIntroName = 0x9807;
constexpr uint16_t kHullSetNames = 0x980C;  // u16[3] text offsets
constexpr uint16_t kSinkingSetName = 0x9950;  // u16 text offset
constexpr uint16_t kSinkingLetters = 0x9952;
constexpr uint16_t kSurvivorsName = 0x99B5;

// Intro palette cycle.
constexpr uint16_t kIntroCounterA = 0x9816;
constexpr uint16_t kIntroCounterB = 0x9817;
constexpr uint16_t kIntroEntriesA = 0x9762;
constexpr uint16_t kIntroEntriesB = 0x976E;
constexpr uint16_t kIntroColoursA = 0x9778;
constexpr uint16_t kIntroColoursB = 0x979C;

// Movement and weapons.
constexpr uint16_t kHeadingStepX = 0x987A;
constexpr uint16_t kHeadingStepY = 0x989A;
constexpr uint16_t kPixelsPerStep = 0x93F6;
constexpr uint16_t kTicksPerStep = 0x93FE;
constexpr uint16_t kTurnTicks = 0x9828;
constexpr uint16_t kLevelTicks = 0x982C;
constexpr uint16_t kRowingSongs = 0x9704;
constexpr uint16_t kCircleSetByHeading = 0x98E2;
constexpr uint16_t kCircleSetByType = 0x98F2;
constexpr uint16_t kComputerBorderBit = 0x9926;
constexpr uint16_t kPlayerBorderBit = 0x9927;
constexpr uint16_t kRightEdgeHeading = 0x9928;
constexpr uint16_t kBottomEdgeHeading = 0x9929;
constexpr uint16_t kLeftEdgeHeading = 0x992A;
constexpr uint16_t kTopEdgeHeading = 0x992B;
constexpr uint16_t kRamPower = 0x99BC;
constexpr uint16_t kContactBits = 0x95D2;
constexpr uint16_t kGrappleFramesLeft = 0x95D4;
constexpr uint16_t kGrappleFramesRight = 0x95E4;
constexpr uint16_t kGrappleDxLeft = 0x95F4;
constexpr uint16_t kGrappleDyLeft = 0x9624;
constexpr uint16_t kGrappleDxRight = 0x9654;
constexpr uint16_t kGrappleDyRight = 0x9684;
constexpr uint16_t kGrappleTipDx = 0x96B4;
constexpr uint16_t kGrappleTipDy = 0x96BC;
constexpr uint16_t kPlayerArrowChance = 0x98C8;
constexpr uint16_t kComputerArrowChance = 0x98CC;
constexpr uint16_t kVolleyCircleDx = 0x98F6;
constexpr uint16_t kVolleyCircleDy = 0x9906;
constexpr uint16_t kVolleyCircleRadius = 0x9916;
constexpr uint16_t kPlayerMissileDamage = 0x98C0;
constexpr uint16_t kComputerMissileDamage = 0x98C4;
constexpr uint16_t kMissileRangeDivisor = 0x98D0;
constexpr uint16_t kHullTableLengths = 0x9714;  // u8[5]

// Computer captain and fleet battle.
constexpr uint16_t kCaptainTurns = 0x93A6;
constexpr uint16_t kCaptainFactorX = 0x93B6;
constexpr uint16_t kCaptainFactorY = 0x93C6;
constexpr uint16_t kCaptainGeometricTurn = 0x93D6;
constexpr uint16_t kHullJudgement = 0x99C2;
constexpr uint16_t kPlayerShipChance = 0x99BC;
constexpr uint16_t kPlayerShipChanceSunk = 0x99C8;
constexpr uint16_t kEnemyShipChance = 0x99C2;
constexpr uint16_t kEnemyShipChanceSunk = 0x99CE;
constexpr uint16_t kExtraRolls = 0x99D4;

// Drawing and sinking.
constexpr uint16_t kOarFrameByHeading = 0x93E6;
constexpr uint16_t kSinkingRects = 0x9932;   // i16[3][4]
constexpr uint16_t kSinkingFrames = 0x994A;  // i16[3]
constexpr uint16_t kBackAwayDx = 0x9958;
constexpr uint16_t kBackAwayDy = 0x9968;
constexpr uint16_t kSurvivorFrame = 0xAAC6;
constexpr uint16_t kSurvivorX = 0xAAC8;
constexpr uint16_t kSurvivorY = 0xAACC;

// Texts.
constexpr uint16_t kStatusTitle = 0x97BA;
constexpr uint16_t kCrewLine = 0x98BA;
constexpr uint16_t kSpeedLevelTexts = 0x9870;  // u16[5]
constexpr uint16_t kPlayerSinkingFailed = 0x9978;
constexpr uint16_t kComputerSinkingFailed = 0x9995;
constexpr uint16_t kBreakOffQuestion = 0x8EEE;
constexpr uint16_t kBoardingOpenings = 0x96C4;  // u16[2]
constexpr uint16_t kBoardingPlayerLost = 0x96C8;
constexpr uint16_t kBoardingComputerLost = 0x96CA;
constexpr uint16_t kBoardingBothLost = 0x96CC;
constexpr uint16_t kBoardingMessage = 0x96CE;  // u16[3]
constexpr uint16_t kSummaryList = 0x9396;      // u16[8]
constexpr uint16_t kEndReasonTexts[4] = {0x3E02, 0x8F9E, 0x8F3A, 0x8FE2};
constexpr uint16_t kEnemyFledText = 0x903E;
constexpr uint16_t kWonFledText = 0x9098;
constexpr uint16_t kLostFledText = 0x90FC;
constexpr uint16_t kWonFlagshipSunkText = 0x9150;
constexpr uint16_t kLostFlagshipSunkText = 0x9188;
constexpr uint16_t kWonText = 0x91E4;
constexpr uint16_t kLostText = 0x926C;
constexpr uint16_t kBothGoneText = 0x92FE;
constexpr uint16_t kBothRemainText = 0x9364;

// Songs.
constexpr uint32_t kNavalSong = 13;
constexpr uint32_t kBoardingSong = 16;

// The sea is rows 0..185; the status bar lies below it.
constexpr int kSeaBottom = 185;
constexpr uint8_t kSeaColour = 9;

// Flagship s (0 the computer's, 1 the player's): a view of its values.
class NavalShip {
 public:
  explicit NavalShip(int s) : s_(s & 1) {}
  int index() const { return s_; }
  NavalShip other() const { return NavalShip(1 - s_); }

#define NAVAL_FIELD(type, name, base, stride)                                              \
  type name() const { return ds_get<type>(static_cast<uint16_t>((base) + (stride) * s_)); } \
  void set_##name(type v) const { ds_put<type>(static_cast<uint16_t>((base) + (stride) * s_), v); }
  NAVAL_FIELD(uint8_t, skill, kShipSkill, 1)
  NAVAL_FIELD(uint8_t, bearing, kShipBearing, 1)
  NAVAL_FIELD(int16_t, x, kShipX, 4)
  NAVAL_FIELD(int16_t, y, kShipY, 4)
  NAVAL_FIELD(uint8_t, type, kShipType, 1)
  NAVAL_FIELD(uint16_t, crew, kShipCrew, 2)
  NAVAL_FIELD(uint8_t, heading, kShipHeading, 1)
  NAVAL_FIELD(uint8_t, speed, kShipSpeed, 1)
  NAVAL_FIELD(int8_t, speed_level, kShipSpeedLevel, 1)
  NAVAL_FIELD(int8_t, hull, kShipHull, 1)
  NAVAL_FIELD(int8_t, oar_frame, kShipOarFrame, 1)
  NAVAL_FIELD(uint8_t, missile_state, kMissileState, 1)
  NAVAL_FIELD(int8_t, level_request, kLevelRequest, 1)
  NAVAL_FIELD(int8_t, turn_request, kTurnRequest, 1)
  NAVAL_FIELD(int16_t, frac_x, kShipFracX, 4)
  NAVAL_FIELD(int16_t, frac_y, kShipFracY, 4)
  NAVAL_FIELD(uint8_t, fire_counter, kFireCounter, 1)
  NAVAL_FIELD(uint8_t, grapple_timer, kGrappleTimer, 1)
  NAVAL_FIELD(uint8_t, arrows_active, kArrowsActive, 1)
  NAVAL_FIELD(int16_t, arrows_range, kArrowsRange, 2)
  NAVAL_FIELD(uint8_t, arrows_heading, kArrowsHeading, 1)
  NAVAL_FIELD(int16_t, arrows_x, kArrowsX, 4)
  NAVAL_FIELD(int16_t, arrows_y, kArrowsY, 4)
  NAVAL_FIELD(int16_t, arrows_frac_x, kArrowsFracX, 4)
  NAVAL_FIELD(int16_t, arrows_frac_y, kArrowsFracY, 4)
  NAVAL_FIELD(int16_t, missile_range, kMissileRange, 2)
  NAVAL_FIELD(uint8_t, missile_heading, kMissileHeading, 1)
  NAVAL_FIELD(int16_t, missile_x, kMissileX, 4)
  NAVAL_FIELD(int16_t, missile_y, kMissileY, 4)
  NAVAL_FIELD(int16_t, missile_frac_x, kMissileFracX, 4)
  NAVAL_FIELD(int16_t, missile_frac_y, kMissileFracY, 4)
  NAVAL_FIELD(uint8_t, missile_frame, kMissileFrame, 1)
  NAVAL_FIELD(uint8_t, fire_frame, kFireFrame, 1)
#undef NAVAL_FIELD

  // ship_box: x0, y0, x1, y1 (inclusive).
  int16_t box(int k) const { return ds_i16(static_cast<uint16_t>(kShipBox + 8 * s_ + 2 * k)); }
  void set_box(int16_t x0, int16_t y0, int16_t x1, int16_t y1) const;

  // Offsets of the position and fraction pairs, for move_point.
  uint16_t position_at() const { return static_cast<uint16_t>(kShipX + 4 * s_); }
  uint16_t fraction_at() const { return static_cast<uint16_t>(kShipFracX + 4 * s_); }
  uint16_t missile_at() const { return static_cast<uint16_t>(kMissileX + 4 * s_); }
  uint16_t missile_fraction_at() const { return static_cast<uint16_t>(kMissileFracX + 4 * s_); }
  uint16_t arrows_at() const { return static_cast<uint16_t>(kArrowsX + 4 * s_); }
  uint16_t arrows_fraction_at() const { return static_cast<uint16_t>(kArrowsFracX + 4 * s_); }

 private:
  int s_;
};

inline NavalShip computer_ship() { return NavalShip(kComputerShip); }
inline NavalShip player_ship() { return NavalShip(kPlayerShip); }

inline uint16_t ship_distance() { return ds_u16(kShipDistance); }
inline uint16_t rammer() { return ds_u16(kRammer); }
inline uint8_t naval_difficulty() { return ds_u8(static_cast<uint16_t>(0x048E + 3)); }
// A byte of a game-data table indexed by a small number.
inline uint8_t table_u8(uint16_t table, int i) { return ds_u8(static_cast<uint16_t>(table + i)); }
inline int8_t table_i8(uint16_t table, int i) { return ds_i8(static_cast<uint16_t>(table + i)); }
inline int16_t table_i16(uint16_t table, int i) { return ds_i16(static_cast<uint16_t>(table + 2 * i)); }
inline uint16_t table_u16(uint16_t table, int i) { return ds_u16(static_cast<uint16_t>(table + 2 * i)); }

// Timer slots of naval_timers.
constexpr int kWeaponTimer = 0;
constexpr int kMoveTimer = 1;
constexpr int kTurnTimer = 2;
constexpr int kLevelTimer = 3;
constexpr int kMissileCooldownTimer = 4;
constexpr int kRoundTimer = 7;  // ship 0: fleet rounds; ship 1: the intro's cycle

extern uint32_t naval_frame_timer;
extern uint32_t naval_timers[2][8];

// The five signed-byte tables of the hull-shapes member.
struct HullShapeTables {
  Bytes data;
  uint32_t start[5] = {};
  uint32_t length[5] = {};
  bool loaded = false;
  // Entry i of table t, 0 outside the table.
  int8_t entry(int t, int i) const;
};
extern HullShapeTables hull_shapes;
// Takes the member as the hull tables when it holds all five tables of the
// lengths at DS:0x9714; false (and empty tables) when it is too short.
bool set_hull_shapes(Bytes member);

// The sprite sets; each is empty outside a battle.
extern SpriteBank naval_oars_low;
extern SpriteBank naval_oars_high;
extern SpriteBank naval_effects;
extern SpriteBank naval_boarding;
extern SpriteBank naval_intro;
extern SpriteBank naval_survivors;
// Hull and sinking sets by ship; when both ships have one type, entry 0 and 1
// name the same loaded set.
SpriteBank& naval_hulls(int ship);
SpriteBank& naval_sinking(int ship);
extern SpriteBank naval_hull_sets[2];
extern SpriteBank naval_sinking_sets[2];
extern bool naval_hulls_shared;
extern bool naval_sinking_shared;

// A frame of a set, or none for a missing set or frame number.
const SpriteFrame* naval_frame(const SpriteBank& set, int frame);

// Loads the sea picture into back_buffer, the oars, effects, boarding, hull
// and intro sets and the hull tables for the two ships' types, and starts the
// battle's song; false (everything freed) when anything the duel needs is
// missing.
bool load_naval_resources();
// The members of each archive; false when one the duel needs is missing.
bool load_navl_members(const Archive& navl);
bool load_mnaval_members(const Archive& mnaval);
// Frees the duel's sets (hulls, oars, effects, boarding, intro) and the hull
// tables.
void free_naval_resources();
// Frees every set and the hull tables; the state of the module between battles.
void reset_naval_state();

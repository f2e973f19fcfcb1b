// The chariot race's records and tables. They all live in the image, so a
// saved game carries the rivals, their ratings and the odds from race to race.
#pragma once
#include <cstdint>

#include "engine/ds_image.h"

constexpr int kChariotCount = 4;
constexpr int kPlayerChariot = 3;
constexpr int kRaceDrivers = 27;
constexpr uint8_t kPlayerDriver = 0;  // the player's card bears the name of Rome
constexpr int kHorseGrades = 3;
constexpr int kLapUnits = 368;
constexpr int kUnitDistance = 75;
constexpr int kLapDistance = kLapUnits * kUnitDistance;  // 27600
constexpr int kFinalLaps = 3;

// Race records.
constexpr uint16_t kChariotRecords = 0xC2BE;
constexpr uint16_t kChariotRecordSize = 18;
constexpr uint16_t kLapUnitsTable = 0xC30A;  // {previous, unit}[4]
constexpr uint16_t kFinishFrames = 0xC31A;
constexpr uint16_t kRaceFrame = 0xC322;
constexpr uint16_t kSpurFrames = 0xC324;
constexpr uint16_t kRaceOver = 0xC32C;
constexpr uint16_t kLashesChanged = 0xC330;
constexpr uint16_t kLeaderLapChanged = 0xC332;
constexpr uint16_t kChariotPositions = 0xC334;  // {x, y}[4]
constexpr uint16_t kContactSlots = 0xC344;
constexpr int kContactSlotCount = 12;
constexpr uint16_t kLeaderLaps = 0xC350;
constexpr uint16_t kWager = 0xC366;
constexpr uint16_t kRivalStyles = 0xC368;
constexpr uint16_t kHitPointsChanged = 0xC36C;
constexpr uint16_t kTargetSpeeds = 0xAABE;
constexpr uint16_t kRivalRatings = 0xAAC2;
constexpr uint16_t kTreasuryLessWager = 0xAABC;
constexpr uint16_t kRivalsSlowed = 0xAABA;
constexpr uint16_t kSpeedBought = 0xAAB6;
constexpr uint16_t kLashesBought = 0xAAB8;
constexpr uint16_t kRivalsTurn = 0x892E;
constexpr uint16_t kRatingBase = 0x8BA6;

// Set-up tables of the game.
constexpr uint16_t kHorsePrices = 0x87F2;
constexpr uint16_t kGradeLashes = 0x87E6;
constexpr uint16_t kGradeHitPoints = 0x87FA;
constexpr uint16_t kGradeOdds = 0x87EE;
constexpr uint16_t kGradeTexts = 0x87FE;
constexpr uint16_t kStyleTexts = 0x8804;
constexpr uint16_t kGradeCardSprites = 0x87F6;
constexpr uint16_t kTeamColours = 0x87DE;
constexpr uint16_t kCardPositions = 0x8A8A;
constexpr uint16_t kGradeRunSprites = 0x83C4;
constexpr uint16_t kGradeWreckSprites = 0x83C8;
constexpr uint16_t kGradeWreckFrames = 0x83E4;
constexpr uint16_t kChariotTrees = 0x83CC;
constexpr uint16_t kTreeSpriteBases = 0x83BC;
constexpr uint16_t kTreeVisibility = 0x83A4;
constexpr uint16_t kTrackPoints = 0x896A;
constexpr int kTrackPointCount = 72;
constexpr uint16_t kPlaceTexts = 0x880C;
constexpr uint16_t kNotFinishedText = 0x8816;
constexpr uint16_t kPlaceRatingSteps = 0x8966;
constexpr uint16_t kGradeIncidentChance = 0x87EA;
constexpr uint16_t kLaneSpeedLoss = 0x8AA0;
// The pointer of the previous race frame, x then y.
constexpr uint16_t kRaceMousePrevX = 0x8A9A;
constexpr uint16_t kRaceMousePrevY = 0x8A9C;
constexpr int kLanes = 18;

// Menus and messages of the set-up.
constexpr uint16_t kHorseMenu = 0x88E6;
constexpr uint16_t kRaceMenu = 0x88F8;
constexpr uint16_t kBettingMenu = 0x890A;
constexpr uint16_t kPreparationMenu = 0x891C;
constexpr uint16_t kNoMoneyText = 0x880A;
constexpr uint16_t kLeaveRaceText = 0x8814;
constexpr uint16_t kSlowRivalTexts = 0x8818;
constexpr uint16_t kSlowRivalTail = 0x881E;
constexpr uint16_t kFasterHorseText = 0x8820;
constexpr uint16_t kMoreLashesText = 0x8822;
constexpr uint16_t kAlreadyBoughtText = 0x8824;
constexpr uint16_t kRaceWithoutBetText = 0x87BA;  // stored in place
constexpr uint16_t kNoMoreSlowingText = 0x8930;   // stored in place
constexpr uint16_t kBetLineHead = 0x8945;
constexpr uint16_t kBetLineMiddle = 0x8950;
constexpr uint16_t kBetLineTail = 0x8960;
// The status bar's labels, stored in place: speed, lashes, hit points.
constexpr uint16_t kStatusLabels[3] = {0x87D8, 0x87DA, 0x87DC};

// Names of the members of "MRACE" the race loads.
constexpr uint16_t kRaceSpritesName = 0x83EC;
constexpr uint16_t kLapMarkerName = 0x83F1;
constexpr uint16_t kCrashSpritesName = 0x83F6;
constexpr uint16_t kBackdropName = 0x83FA;
constexpr uint16_t kParadeBankName = 0x8407;
constexpr uint16_t kHeaderName = 0x87AF;

// Chariot states.
constexpr uint8_t kStateCrashing = 5;
constexpr uint8_t kStateFinished = 7;
constexpr uint8_t kStateWrecked = 11;

class Chariot {
 public:
  explicit Chariot(int i) : base_(static_cast<uint16_t>(kChariotRecords + kChariotRecordSize * (i & 3))) {}
  DS_FIELD(uint16_t, lap_distance, 0)
  DS_FIELD(uint16_t, active, 4)
  DS_FIELD(int8_t, laps, 6)
  DS_FIELD(uint8_t, driver, 7)
  DS_FIELD(uint8_t, horse_grade, 8)
  DS_FIELD(uint8_t, top_speed, 9)
  DS_FIELD(uint8_t, speed, 10)
  DS_FIELD(uint8_t, effective_speed, 11)
  DS_FIELD(uint8_t, sway, 12)
  DS_FIELD(uint8_t, state, 13)
  DS_FIELD(uint8_t, command, 14)
  DS_FIELD(int8_t, hit_points, 15)
  DS_FIELD(int8_t, lashes, 16)
  DS_FIELD(uint8_t, crash_counter, 17)

  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
};

// Per-grade tables read through the grade wrapped into 0..2: a grade from a
// saved game never indexes past them.
inline int grade_index(uint8_t grade) { return grade % kHorseGrades; }
inline uint8_t grade_byte(uint16_t table, uint8_t grade) {
  return ds_u8(static_cast<uint16_t>(table + grade_index(grade)));
}
inline uint16_t grade_word(uint16_t table, uint8_t grade) {
  return ds_u16(static_cast<uint16_t>(table + 2 * grade_index(grade)));
}
inline uint16_t chariot_word(uint16_t table, int i) { return ds_u16(static_cast<uint16_t>(table + 2 * (i & 3))); }
inline void set_chariot_word(uint16_t table, int i, uint16_t v) { ds_set_u16(static_cast<uint16_t>(table + 2 * (i & 3)), v); }
inline int16_t chariot_x(int i) { return ds_i16(static_cast<uint16_t>(kChariotPositions + 4 * (i & 3))); }
inline int16_t chariot_y(int i) { return ds_i16(static_cast<uint16_t>(kChariotPositions + 4 * (i & 3) + 2)); }
inline void set_chariot_x(int i, int v) { ds_set_i16(static_cast<uint16_t>(kChariotPositions + 4 * (i & 3)), static_cast<int16_t>(v)); }
inline void set_chariot_y(int i, int v) { ds_set_i16(static_cast<uint16_t>(kChariotPositions + 4 * (i & 3) + 2), static_cast<int16_t>(v)); }

// For tests and the fuzz target: the race's heap objects dropped, its flags cleared.
void reset_chariot_race_state();

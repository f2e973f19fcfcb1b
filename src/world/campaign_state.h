// The campaign's records and single values, as light views over ds_image.
// Indexes that come from the image (a saved game may hold anything) are checked
// with the is_*_slot helpers before they pick a record of a table.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/ds_image.h"

// Tables of records.
constexpr uint16_t kProvinces = 0x526C;
constexpr uint16_t kProvinceSize = 32;
constexpr int kProvinceCount = 27;
constexpr uint16_t kArmies = 0x1918;
constexpr uint16_t kArmySize = 20;
constexpr int kArmyCount = 13;
constexpr int kLegionCount = 12;  // slot 12 is Rome's temporary garrison
constexpr int kGarrisonSlot = 12;
constexpr uint16_t kGenerals = 0x1A1C;
constexpr uint16_t kGeneralSize = 6;
constexpr int kGeneralCount = 24;
constexpr uint16_t kFleets = 0x110E;
constexpr uint16_t kFleetSize = 12;
constexpr int kFleetCount = 7;
constexpr int kPlayerFleetCount = 3;
constexpr uint16_t kHordes = 0xC112;
constexpr uint16_t kHordeSize = 14;
constexpr int kHordeCount = 14;
constexpr uint16_t kRandomEvents = 0x0F02;
constexpr int kRandomEventCount = 19;
constexpr uint16_t kEventDone = 0x0EDC;
constexpr uint16_t kEventTexts = 0x0F48;

constexpr int kMapPositions = 37;  // 0..26 provinces, 27..36 sea
constexpr int kFirstSeaPosition = 27;
constexpr uint8_t kNone = 0xFF;

// Single values.
constexpr uint16_t kTreasury = 0x634A;
constexpr uint16_t kTurn = 0x634C;
constexpr uint16_t kPopularity = 0x634E;
constexpr uint16_t kPrestige = 0x594A;
constexpr uint16_t kRankThresholds = 0x594E;
constexpr uint16_t kRank = 0x5971;
constexpr uint16_t kRankTitles = 0x5972;
constexpr uint16_t kDifficultyLevels = 0x048E;  // u8[4], one per activity
constexpr uint16_t kDifficultyNames = 0x0484;   // u16[5]: the level names; entry 4 a mixed setting
constexpr uint16_t kFleetMenu = 0x11DC;         // the fleet purchase menu
constexpr uint16_t kSelectedProvince = 0xC080;
constexpr uint16_t kArmyCapA = 0x1AAC;
constexpr uint16_t kArmyCapB = 0x1AB2;
constexpr uint16_t kShipCapacity = 0x8EDE;
constexpr uint16_t kFleetNames = 0x1100;
constexpr uint16_t kNeighbours = 0x50EC;
constexpr int kNeighbourSlots = 8;
constexpr uint16_t kNameTable = 0x5222;
constexpr uint16_t kSeaDistanceHome = 0x3D70;
constexpr uint16_t kStatusWords = 0x57B2;
constexpr uint16_t kMoodWords = 0x5734;
constexpr uint16_t kRatingWords = 0x7486;
constexpr uint16_t kArmyKindWords = 0x1C64;
constexpr uint16_t kOrderStateWords = 0x1B54;
constexpr uint16_t kNumeralUnits = 0x4F5A;
constexpr uint16_t kNumeralTens = 0x4F6E;
constexpr uint16_t kNumeralHundreds = 0x4F82;
constexpr uint16_t kRomeUnrestChance = 0x0ED4;
constexpr uint16_t kProvinceUnrestChance = 0x0ED5;
constexpr uint16_t kProvinceUnrestTarget = 0x0ED6;
constexpr uint16_t kRomeUnrestActive = 0x0ED8;
constexpr uint16_t kProvinceUnrestActive = 0x0EDA;
constexpr uint16_t kHordeSpawnChance = 0x3D9C;
constexpr uint16_t kScoreIncrement = 0x55E1;
constexpr uint16_t kGamesArranged = 0x154A;
constexpr uint16_t kLastGamesTurn = 0x154C;
constexpr uint16_t kLastRaceTurn = 0x154E;
constexpr uint16_t kEmpireTaxRate = 0x5FC0;
constexpr uint16_t kEnemyFleetShipType = 0x3D90;
constexpr uint16_t kEnemyFleetFullCount = 0x3D96;
constexpr uint16_t kGeneralAppointedText = 0x1F89;

// Career counters.
constexpr uint16_t kEnemyMenKilled = 0xC082;
constexpr uint16_t kMenLost = 0xC086;
constexpr uint16_t kEnemyShipsSunk = 0xC08A;
constexpr uint16_t kShipsLost = 0xC08E;
constexpr uint16_t kScoreTotal = 0xC092;
constexpr uint16_t kRaceWinnings = 0xC096;
constexpr uint16_t kPlunderTotal = 0xC09A;
constexpr uint16_t kLandBattlesFought = 0xC0F8;
constexpr uint16_t kLandBattlesWon = 0xC0FA;
constexpr uint16_t kNavalBattlesFought = 0xC0FC;
constexpr uint16_t kNavalBattlesWon = 0xC0FE;
constexpr uint16_t kSpectaclesHeld = 0xC100;
constexpr uint16_t kRacesHeld = 0xC102;
constexpr uint16_t kRacesWon = 0xC104;
constexpr uint16_t kAlliancesMade = 0xC106;

inline bool is_province(int p) { return p >= 0 && p < kProvinceCount; }
inline bool is_map_position(int p) { return p >= 0 && p < kMapPositions; }
inline bool is_sea_position(int p) { return p >= kFirstSeaPosition && p < kMapPositions; }
inline bool is_army_slot(int k) { return k >= 0 && k < kArmyCount; }
inline bool is_general(int g) { return g >= 0 && g < kGeneralCount; }
inline bool is_fleet_slot(int f) { return f >= 0 && f < kFleetCount; }
inline bool is_player_fleet(int f) { return f >= 0 && f < kPlayerFleetCount; }
inline bool is_horde_slot(int h) { return h >= 0 && h < kHordeCount; }

class Province {
 public:
  explicit Province(int index) : base_(static_cast<uint16_t>(kProvinces + kProvinceSize * index)) {}
  DS_FIELD(int16_t, troops_a_max, 0)
  DS_FIELD(int16_t, troops_b_max, 2)
  DS_FIELD(int16_t, troops_a, 4)
  DS_FIELD(int16_t, troops_b, 6)
  DS_FIELD(int16_t, population, 8)
  DS_FIELD(int16_t, population_max, 10)
  DS_FIELD(uint8_t, full_tax_income, 12)
  DS_FIELD(uint8_t, terrain, 13)
  DS_FIELD(uint8_t, troop_training, 14)
  DS_FIELD(uint8_t, steadiness, 15)
  DS_FIELD(uint8_t, kind1_troops, 16)
  DS_FIELD(int8_t, revolt_margin, 17)
  DS_FIELD(int8_t, unrest, 18)
  DS_FIELD(uint8_t, wealth, 19)
  DS_FIELD(int8_t, loyalty, 20)
  DS_FIELD(uint8_t, tax_income, 21)
  DS_FIELD(uint8_t, tax_rate, 22)
  DS_FIELD(uint8_t, tax_tolerance, 23)
  DS_FIELD(uint8_t, treasure, 24)
  DS_FIELD(uint8_t, status, 25)
  DS_FIELD(uint8_t, foe_style, 26)
  DS_FIELD(uint8_t, revolted, 27)
  DS_FIELD(uint8_t, legion_counter, 28)
  DS_FIELD(uint8_t, turns_since_status_change, 29)
  DS_FIELD(uint8_t, distance_home, 30)
  uint16_t offset() const { return base_; }
  bool is_roman() const { return status() != 0; }

 private:
  uint16_t base_;
};

class Army {
 public:
  explicit Army(int slot) : base_(static_cast<uint16_t>(kArmies + kArmySize * slot)) {}
  // The inline name: at most 5 characters and a NUL.
  static constexpr uint16_t name_at = 0;
  uint16_t name_offset() const { return base_; }
  DS_FIELD(int16_t, troops_a, 6)
  DS_FIELD(int16_t, troops_b, 8)
  DS_FIELD(uint8_t, number, 10)
  DS_FIELD(uint8_t, training, 11)
  DS_FIELD(uint8_t, position, 12)
  DS_FIELD(uint8_t, type, 13)
  DS_FIELD(uint8_t, turn_state, 14)
  DS_FIELD(uint8_t, met_kind1, 15)
  DS_FIELD(uint8_t, general, 16)
  DS_FIELD(uint8_t, fleet, 17)
  DS_FIELD(uint8_t, home_province, 18)
  bool is_free() const { return type() == kNone; }
  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
};

class General {
 public:
  explicit General(int index) : base_(static_cast<uint16_t>(kGenerals + kGeneralSize * index)) {}
  DS_FIELD(uint16_t, name, 0)
  DS_FIELD(uint8_t, morale_radius, 2)
  DS_FIELD(uint8_t, command_radius, 3)
  DS_FIELD(uint8_t, status, 4)

  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
};

constexpr uint8_t kGeneralCommanding = 0;
constexpr uint8_t kGeneralFree = 1;
constexpr uint8_t kGeneralKilled = 2;

class Fleet {
 public:
  explicit Fleet(int slot) : base_(static_cast<uint16_t>(kFleets + kFleetSize * slot)) {}
  // u16 ships of each of the three types.
  static constexpr uint16_t ships_at = 0;
  uint16_t ships(int type) const { return ds_u16(static_cast<uint16_t>(base_ + 2 * type)); }
  void set_ships(int type, uint16_t n) const { ds_set_u16(static_cast<uint16_t>(base_ + 2 * type), n); }
  uint32_t total_ships() const { return uint32_t{ships(0)} + ships(1) + ships(2); }
  DS_FIELD(uint8_t, position, 6)
  DS_FIELD(uint8_t, home, 7)
  DS_FIELD(uint8_t, status, 8)
  DS_FIELD(uint8_t, cargo, 9)
  DS_FIELD(uint8_t, men_per_ship, 10)
  bool is_free() const { return status() == kNone; }

  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
};

class Horde {
 public:
  explicit Horde(int slot) : base_(static_cast<uint16_t>(kHordes + kHordeSize * slot)) {}
  DS_FIELD(uint8_t, mode, 0)
  DS_FIELD(uint8_t, position, 1)
  DS_FIELD(uint16_t, home, 2)
  DS_FIELD(int16_t, troops_b, 4)
  DS_FIELD(int16_t, troops_a, 6)
  DS_FIELD(int16_t, alive, 8)
  DS_FIELD(uint8_t, kind1_troops, 10)
  DS_FIELD(uint8_t, steadiness, 11)
  DS_FIELD(uint8_t, training, 12)
  bool is_empty() const { return alive() == 0; }

  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
};

class RandomEvent {
 public:
  explicit RandomEvent(int index) : base_(static_cast<uint16_t>(kRandomEvents + 3 * index)), index_(index) {}
  DS_FIELD(uint8_t, kind, 0)
  DS_FIELD(int8_t, prestige_delta, 1)
  DS_FIELD(uint8_t, treasury_code, 2)
  int16_t done() const { return ds_i16(static_cast<uint16_t>(kEventDone + 2 * index_)); }
  void set_done(int16_t v) const { ds_set_i16(static_cast<uint16_t>(kEventDone + 2 * index_), v); }
  uint16_t text() const { return ds_u16(static_cast<uint16_t>(kEventTexts + 2 * index_)); }

  uint16_t offset() const { return base_; }

 private:
  uint16_t base_;
  int index_;
};

inline Province province(int p) { return Province(p); }
inline Army army(int slot) { return Army(slot); }
inline General general(int g) { return General(g); }
inline Fleet fleet(int f) { return Fleet(f); }
inline Horde horde(int h) { return Horde(h); }

// Single values.
inline uint16_t treasury() { return ds_u16(kTreasury); }
inline void set_treasury(uint16_t v) { ds_set_u16(kTreasury, v); }
inline uint16_t turn() { return ds_u16(kTurn); }
inline void set_turn(uint16_t v) { ds_set_u16(kTurn, v); }
inline uint8_t popularity() { return ds_u8(kPopularity); }
inline void set_popularity(uint8_t v) { ds_set_u8(kPopularity, v); }
inline int16_t prestige() { return ds_i16(kPrestige); }
inline void set_prestige(int16_t v) { ds_set_i16(kPrestige, v); }
inline uint8_t rank() { return ds_u8(kRank); }
inline void set_rank(uint8_t v) { ds_set_u8(kRank, v); }

// Prestige changes are clamped to 0..256.
void add_prestige(int delta);
// The neighbouring position in entry i (0..7) of position p; 0xFF for none.
uint8_t neighbour(int position, int i);

// The name of map position 0..36.
std::string_view name_string(int position);
// Roman numeral of n (0..999) from the digit texts; valid until the next call.
std::string_view roman_numeral(uint32_t n);

// Armies standing at a position.
extern int32_t army_count;
extern uint8_t army_pick_list[kLegionCount];
extern uint32_t army_pick_idle;
int collect_armies_at(int position);

// Gives the army a random free general (calling back the killed when none is
// free) and announces it; nothing for a free slot or when all 24 command.
constexpr size_t kAppointMessageLimit = 159;
void appoint_general(int slot);

// Frees an army's slot, its general and its fleet link.
void destroy_army(int slot);
// Frees a player's fleet slot (0..2) with no ships left in it, so that a fleet
// built there later starts from none. (An enemy fleet keeps its counts when
// disbanded: re-arming it reads them.)
void free_player_fleet(int f);
// Re-arms the enemy fleets whose home is the province.
void rebuild_enemy_fleets(int province_index);

// The legion menu of the province and Rome screen: raise a legion in the
// province, reinforce one standing there, send one off with the move order,
// upgrade one to the next kind, or show the army report.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kLegionMenu = 0x1C0A;      // raise, reinforce, move, upgrade, report
constexpr uint16_t kLegionKindMenu = 0x1C1C;  // army type 0..2 of a new legion
constexpr uint16_t kLegionNames = 0x1C2E;     // u16[27]: the name a province gives its new legions
constexpr uint16_t kLegionLimit = 0x595E;     // u8[9]: legions allowed at each rank
constexpr uint16_t kArmyPrice = 0x1EC8;       // u8[3]: a full army of each type
constexpr uint16_t kLegionListTitle = 0x1D58;

// Messages.
constexpr uint16_t kNoLegionSlotText = 0x1C9C;
constexpr uint16_t kLegionLimitText = 0x1CBA;
constexpr uint16_t kKind1RankText = 0x1D9E;   // type 1 below rank 2
constexpr uint16_t kKind2RankText = 0x1DD0;   // type 2 below rank 6
constexpr uint16_t kTooFewPeopleText = 0x1E98;
constexpr uint16_t kLegionNoMoneyText = 0x1D6A;
constexpr uint16_t kFullStrengthText = 0x1E74;
constexpr uint16_t kHighestKindText = 0x1E02;
constexpr uint16_t kUpgradedFrom0Text = 0x1E4C;  // after the legion's name
constexpr uint16_t kUpgradedFrom1Text = 0x1E26;

constexpr size_t kUpgradeMessageLimit = 95;
constexpr int kLegionKinds = 3;
constexpr uint8_t kLegionNumberWrap = 51;  // numbers run 1..50 per province
constexpr int16_t kFewestPeopleToRaise = 100;
constexpr uint8_t kActedThisTurn = 2;

// The legion menu for province p (0 is Rome). True when a legion was sent off
// with the move order: the province screen then ends.
bool run_legion_menu(int p);

// The items, for the tests and the fuzzing.
void raise_legion(int p);
void reinforce_legion(int p);
void upgrade_legion(int p);

// The message that refuses a raise in province p before its kind is asked
// (no free slot, the rank's limit), or 0.
uint16_t raise_refusal(int p);
// The message that refuses a legion of type kind (0..2) in province p (the
// rank, the people, the treasury), or 0.
uint16_t kind_refusal(int p, int kind);
// Fills the first free slot with a legion of type kind raised in province p,
// takes the recruits and the price and appoints its general; the slot, or 255
// when none is free.
uint8_t raise_in_slot(int p, int kind);
// Reinforces army a from its province p as far as the people and the treasury
// allow; false when it is already at full strength.
bool reinforce_army(int a, int p);
// The message that refuses to upgrade army a, or 0 (also for a type that has
// no next kind, which does nothing).
uint16_t upgrade_refusal(int a);

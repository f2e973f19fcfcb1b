// The management screen of a Roman province, and of Rome: the scene, the
// status panels and the seven-item menu (legions, plunder or the games, tax
// rates, unrest relief, the fleet, the report, leave).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kProvinceMenu = 0x5790;
constexpr uint16_t kRomeMenu = 0x5A30;
constexpr uint16_t kRomeTitleText = 0x5A42;
constexpr uint16_t kReliefMenu = 0x15B0;
constexpr uint16_t kGamesMenu = 0x15C2;
constexpr uint16_t kReliefCosts = 0x15D4;      // u8[4]
constexpr uint16_t kReliefShortTextPtr = 0x15D8;
constexpr uint16_t kReliefGivenTextPtr = 0x15DA;

// Messages.
constexpr uint16_t kNoArmyToPlunderText = 0x57CC;
constexpr uint16_t kPlunderQuestionText = 0x57BE;
constexpr uint16_t kPlunderTakenText = 0x57F4;
constexpr uint16_t kPlunderTakenAfterText = 0x5812;
constexpr uint16_t kNoTreasureText = 0x5834;
constexpr uint16_t kRaceHeldText = 0x15DC;
constexpr uint16_t kRaceNoMoneyText = 0x15F3;
constexpr uint16_t kGamesNoMoneyText = 0x161E;
constexpr uint16_t kGamesQuestionText = 0x164E;
constexpr uint16_t kGamesHeldText = 0x167A;

constexpr size_t kScreenMessageLimit = 159;
constexpr uint8_t kScreenBackground = 116;
constexpr int16_t kGamesPrice = 50;

// Province p (0..26) whose status is not 0; returns after redrawing the map.
void run_province_screen(int p);

// The items that belong to the screen itself, for the tests.
void plunder_province(int p);
void relieve_unrest(int p);
void choose_games();

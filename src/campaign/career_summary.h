// The career summary of the ending: texts of the image around the career
// counters, with the branches for none, one and many.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The summary's texts, in the order they are appended.
constexpr uint16_t kSummaryHeading = 0x8CD0;
constexpr uint16_t kAlliancesBefore = 0x8D03;
constexpr uint16_t kAlliancesAfter = 0x8D1C;
constexpr uint16_t kAlliancesPlural = 0x8D26;  // left out for a single alliance
constexpr uint16_t kAlliancesEnd = 0x8D28;
constexpr uint16_t kLandWonBefore = 0x8D2B;
constexpr uint16_t kLandLostBefore = 0x8D30;
constexpr uint16_t kMenLostBefore = 0x8D43;
constexpr uint16_t kEnemyKilledBefore = 0x8D57;
constexpr uint16_t kLandEnd = 0x8D76;
constexpr uint16_t kNavalStart = 0x8D94;
constexpr uint16_t kNavalWonBefore = 0x8D99;
constexpr uint16_t kNavalWonAfter = 0x8D9E;
constexpr uint16_t kNavalLostBefore = 0x8DB2;
constexpr uint16_t kNavalLostOne = 0x8DB8;
constexpr uint16_t kNavalLostNone = 0x8DC9;  // stands for the number, before kNavalLostAfter
constexpr uint16_t kNavalLostAfter = 0x8DCC;
constexpr uint16_t kShipsLostBefore = 0x8DDB;
constexpr uint16_t kShipsSunkBefore = 0x8DE7;
constexpr uint16_t kNavalEnd = 0x8E05;
constexpr uint16_t kSpectaclesBefore = 0x8E1F;
constexpr uint16_t kRacesHeldBefore = 0x8E2E;
constexpr uint16_t kNoRacesHeld = 0x8E3F;  // stands for a count of 0 races
constexpr uint16_t kRacesWonBefore = 0x8E42;
constexpr uint16_t kNoRacesWon = 0x8E53;  // stands for a count of 0 wins
constexpr uint16_t kSpectaclesEnd = 0x8E58;
constexpr uint16_t kScoreBefore = 0x8E5C;
constexpr uint16_t kWinningsBefore = 0x8E6B;
constexpr uint16_t kPlunderBefore = 0x8E81;
constexpr uint16_t kSummaryEnd = 0x8E98;

// The summary buffer holds this many characters; appends stop there.
constexpr size_t kSummaryLimit = 1199;

// The summary of the career counters in ds_image.
std::string career_summary();

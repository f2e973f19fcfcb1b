// Offsets of the texts and tables only the end of turn reads.
#pragma once
#include <cstdint>

// Messages of a revolt; each holds the offset of a text.
constexpr uint16_t kRevoltBattleText1 = 0x01B4;  // before the province name
constexpr uint16_t kRevoltBattleText2 = 0x01B8;  // before the legion's numeral and name
constexpr uint16_t kRevoltBattleText3 = 0x01BE;  // after the legion's name
constexpr uint16_t kProvinceLostText1 = 0x01C0;
constexpr uint16_t kProvinceLostText2 = 0x01C4;
constexpr uint16_t kRevoltCrushedText1 = 0x01C6;
constexpr uint16_t kRevoltCrushedText2 = 0x01CA;

// Unrest events: inline texts.
constexpr uint16_t kRomeUnrestText = 0x0F6E;
constexpr uint16_t kProvinceUnrestText1 = 0x0FB2;
constexpr uint16_t kProvinceUnrestText2 = 0x0FC3;

// Random events. Storm and plague texts hold offsets of texts; the rank-title
// event ends with an inline text and names the title of the next rank.
constexpr uint16_t kStormText1 = 0x0F3C;
constexpr uint16_t kStormText2 = 0x0F3E;
constexpr uint16_t kPlagueText1 = 0x0F44;
constexpr uint16_t kPlagueText2 = 0x0F46;
constexpr uint16_t kRankTitleEventEnd = 0x0ED1;
constexpr uint16_t kNextRankTitles = 0x5974;

constexpr int kStormEvent = 0;
constexpr int kSmallStormEvent = 1;
constexpr int kRankTitleEvent = 2;
constexpr int kPlagueEvent = 3;
constexpr uint8_t kEventOnce = 0;
constexpr uint8_t kEventRepeatable = 1;
constexpr uint8_t kTreasuryLosesIncome = 127;
constexpr uint8_t kTreasuryLosesHalfIncome = 128;

constexpr int kRankCount = 8;
// Storms hit fleets at sea positions up to this one.
constexpr int kLastStormPosition = 33;

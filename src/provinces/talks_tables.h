// Where the talks find their tables and texts in the image.
#pragma once
#include <cstdint>

// The scene.
constexpr uint16_t kSceneBackground = 0x588A;  // u8 per province: letter offset of "negbg?"
constexpr uint16_t kSkyChance = 0x58A6;        // u8 per province: chance in 100 of no sky
constexpr uint16_t kNoticeText = 0x3E02;       // inline text: a line between the parts
constexpr uint16_t kRevoltBeforeName = 0x4ECE;  // u16 text offsets of the revolt message
constexpr uint16_t kRevoltAfterName = 0x4ED2;
constexpr uint16_t kRomanceSteps = 0x3C26;     // u8[28]: x of the moving picture, 0 none
constexpr int kRomanceStepCount = 28;

// The scout report: inline fragments and tables of text offsets.
constexpr uint16_t kScoutOpening = 0x5EAB;
constexpr uint16_t kScoutBeforeTreasure = 0x5EBA;
constexpr uint16_t kScoutBeforeStrength = 0x5EBF;
constexpr uint16_t kScoutBeforeTraining = 0x5ECE;
constexpr uint16_t kScoutFoeAfterName = 0x5EF5;
constexpr uint16_t kScoutClosing = 0x5F06;
constexpr uint16_t kFoeNames = 0x5F1C;             // u16 per province
constexpr uint16_t kScoutTreasureWords = 0x5F52;   // u16[4]
constexpr uint16_t kScoutStrengthWords = 0x5F5A;   // u16[4]
constexpr uint16_t kScoutTrainingWords = 0x5F62;   // u16[4]

// The dialogue, indexed by province or by option code.
constexpr uint16_t kTalkRankNeeded = 0x4092;
constexpr uint16_t kTalkPopularityNeeded = 0x40AE;
constexpr uint16_t kOfferLimit = 0x40CA;
constexpr uint16_t kOptionsTable = 0x42EC;     // u16 per province: three codes per state
constexpr uint16_t kRowWidth = 0x4322;         // u8 per province
constexpr uint16_t kTransitionTable = 0x455A;  // u16 per province: rows of 2r bytes
constexpr uint16_t kReplyKind = 0x40E6;        // u8 per option code
constexpr uint16_t kReplyColumn = 0x4124;      // u8 per option code
constexpr uint16_t kReplyLabels = 0x4028;      // u16 text offset per reply kind
constexpr uint16_t kReplyHotkeys = 0x404A;     // u8 per reply kind
constexpr uint16_t kReplySpoken = 0x4C92;      // u16 text offset per option code
constexpr uint16_t kReplyMenu = 0x4080;        // MenuDescriptor
constexpr uint16_t kReplyMenuItems = 0x405C;   // three 12-byte items
constexpr uint16_t kReplyMenuItemCount = 0x408E;
constexpr uint8_t kNoThirdReply = 61;          // option code of a missing reply

// Reply kinds.
constexpr uint8_t kReplyLeave = 0;
constexpr uint8_t kReplyWar = 1;
constexpr uint8_t kFirstTalkReply = 2;
constexpr uint8_t kFirstOfferReply = 14;

// Dialogue states with a fixed meaning.
constexpr uint8_t kPlainOpening = 0;
constexpr uint8_t kFriendlyOpening = 1;
constexpr uint8_t kAllianceAccepted = 2;
constexpr uint8_t kOfferRefused = 3;
constexpr uint8_t kRomanceTalk = 15;         // province 2 after its alliance
constexpr uint8_t kFirstRomanceEnding = 17;  // 17..19, 21, 22 end the talks
constexpr uint8_t kNotAnEnding = 20;
constexpr uint8_t kEmbraceEnding = 21;
constexpr uint8_t kQuietEnding = 22;
constexpr uint8_t kFirstLaterState = 23;

// Province 2's scenes.
constexpr int kRomanceProvince = 2;
constexpr uint16_t kRomanceFarewellText = 0x4D0C;
constexpr uint16_t kRomanceFirstText = 0x4DD4;
constexpr uint16_t kRomanceSecondText = 0x4E28;
constexpr uint32_t kRomanceSong = 8;

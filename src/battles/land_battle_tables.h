// Places of the land battle's tables, texts and writes in the data-segment
// image. Tables of the image are read through the wrapping accessors, so an
// index from the data can never leave the image.
#pragma once
#include <cstdint>

// Units and blows.
constexpr uint16_t kUnitWidths = 0x6AE8;     // u8 by kind
constexpr uint16_t kUnitDepths = 0x6AEC;     // u8 by kind
constexpr uint16_t kBlowFactors = 0x6AF0;    // u8 [(attacker kind * 3 + defender kind) * 4 + facing difference]
constexpr uint16_t kMenPerRoll = 0x6B14;     // u8 by attacker kind
constexpr uint16_t kFoeAttackTable = 0x6B18; // u8 [row * 4 + morale / 25]
constexpr uint16_t kTurnShiftX = 0x740A;     // i8 [old facing * 4 + new facing]
constexpr uint16_t kTurnShiftY = 0x741A;
constexpr uint16_t kKind2MinSize = 0x7402;   // u16 by difficulty
constexpr uint16_t kStartSequences = 0x7244; // u8 [2 * kind + side]

// Animation.
constexpr int kSequenceCount = 84;
constexpr uint16_t kSequenceFirstSprite = 0x6B28;  // u16 per sequence
constexpr uint16_t kSequenceLength = 0x6BD0;       // u8 per sequence
constexpr uint16_t kSequenceTable = 0x6C24;        // u8 [animation][kind][facing]
constexpr uint16_t kFrameMaps = 0x6DA6;            // u16 offset per sequence
constexpr uint16_t kFrameOffsets = 0x719C;         // u16 offset per sequence
constexpr uint16_t kNextAnim = 0x724C;             // u8 per animation
constexpr uint16_t kFoeSpriteOffset = 191;         // added to a foe unit's sprite number

// Sprite sets and colours.
constexpr int kBattleSpriteSetCount = 7;
constexpr uint16_t kBattleSpriteSets = 0x727E;  // 10-byte records
constexpr uint16_t kBattleSpriteSetSize = 10;
constexpr uint16_t kFoeRecolourMap = 0x7252;    // u8[16]
constexpr uint16_t kFoeColourSlot = 0x7256;     // entry 4 of the map
constexpr uint16_t kFoeColours = 0x7262;        // u8 per foe id
constexpr uint16_t kBattleSongs = 0xC2A6;       // u8[2]: opening, battle

// Formations and tactics.
constexpr int kFormationCount = 5;
constexpr int kTacticCount = 5;
constexpr uint16_t kFormationMenu = 0x73B6;
constexpr uint16_t kTacticMenu = 0x73C8;
constexpr uint16_t kKind1Columns = 0x73DA;    // i8[6] per formation
constexpr uint16_t kKind1Rows = 0x73F8;       // i8 per formation
constexpr uint16_t kFoeUnitCount = 0x73FE;    // u16, commander included
constexpr uint16_t kPlayerUnitCount = 0x7400; // u16, commander included
constexpr uint16_t kFormationRecords = 0x76EC;  // u16 DS offset per formation
constexpr uint16_t kTacticRecords = 0x76F6;     // 10-byte records [formation][tactic]
constexpr uint16_t kTacticRecordSize = 10;
constexpr uint16_t kFoeFormationOdds = 0x77F0;  // 20 bytes per foe style
constexpr uint16_t kFoeTacticOdds = 0x7986;     // u16 per (style, formation)
constexpr uint16_t kFormationSlotsOffset = 2;   // slot k's (dx, dy) at R + 2 + 2k
constexpr uint16_t kFormationAnchorOffset = 36; // side s at R + 36 + 2s
constexpr uint16_t kFormationFirstSlots = 40;   // R + 40 .. R + 43
constexpr int kTacticsTableSize = 629;

// Pause and orders.
constexpr uint16_t kPauseButtons = 0x748E;       // Rect[4]
constexpr uint16_t kPauseButtonLabels = 0x74AE;  // u16[4]
constexpr uint16_t kOrderAttackPtr = 0x74B6;
constexpr uint16_t kOrderAllUnitsPtr = 0x74B8;
constexpr uint16_t kPlayerUnitWordPtr = 0x74BA;
constexpr uint16_t kNearCellOffsets = 0x74BC;    // 12 (dx, dy) i8 pairs
constexpr int kNearCellCount = 12;
constexpr uint16_t kRetreatAllText = 0x74D4;
constexpr uint16_t kRetreatOneText = 0x74E8;
constexpr uint16_t kAttackOneText = 0x74F2;

// Unit panel.
constexpr uint16_t kFoeUnitWord = 0x751A;
constexpr uint16_t kRoutedWord = 0x7520;
constexpr uint16_t kCommanderMoraleText = 0x7529;
constexpr uint16_t kCommanderCommandText = 0x7534;
constexpr uint16_t kUnitKindWords = 0x753C;   // u16 per kind
constexpr uint16_t kRatingColours = 0x7544;   // u16 per morale / 25
constexpr uint16_t kBattleRatingWords = 0x7486;

// Report.
constexpr uint16_t kLossClosingPtr = 0x7AD4;
constexpr uint16_t kWinClosingPtr = 0x7AD6;
constexpr uint16_t kWinOpeningPtr = 0x7AD8;
constexpr uint16_t kLossOpeningPtr = 0x7ADA;
constexpr uint16_t kReportTexts[9] = {0x7A2C, 0x7A43, 0x7A5A, 0x7A75, 0x7A87, 0x7A9C, 0x7AA1, 0x7AB7, 0x7ABE};
constexpr uint16_t kFoeNames = 0x5F1C;  // u16 text offset per foe id

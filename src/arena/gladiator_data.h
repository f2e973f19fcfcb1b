// Where the gladiator games keep their records, tables, texts and layout in
// the image, and light views of the gladiator and frame records.
#pragma once
#include <cstdint>

#include "engine/ds_image.h"

// The ten gladiators, then three stand-in entries shown in hired slots.
constexpr uint16_t kGladiatorRecords = 0x7E3E;
constexpr uint16_t kGladiatorRecordSize = 10;
constexpr int kGladiatorCount = 10;
constexpr int kStandInRecordCount = 3;
constexpr int kFirstStandInRecord = kGladiatorCount;
constexpr uint8_t kNoGladiator = 255;

constexpr uint16_t kGamesChampion = 0xAA51;
constexpr uint16_t kGamesOpponent = 0xAA50;

// Names of the pictures and sprite sets.
constexpr uint16_t kEntryPictureName = 0x7B89;
constexpr uint16_t kPortraitSetName = 0x7B96;
constexpr uint16_t kArenaSetName = 0x7B9B;
constexpr uint16_t kPlayerFighterSetNames = 0x7BCC;    // u16[type]: text offsets
constexpr uint16_t kOpponentFighterSetNames = 0x7BD0;  // u16[type]
constexpr const char* kArenaBottomMember = "arenabtm.vtp";

// Frames of the arena set.
constexpr int kArenaFrame = 0;
constexpr int kVerdictFrame = 3;

// The selection screen's layout.
constexpr uint16_t kSelectionLines = 0x7BDA;  // 16 x (u16 colour, u16 row)
constexpr int kSelectionLineCount = 16;
constexpr uint16_t kSelectionSprites = 0x7C1A;  // 14 x (i16 x, i16 y, u8 frame, pad)
constexpr int kSelectionSpriteCount = 14;
constexpr uint16_t kSelectionSpriteSize = 6;

// The grade menu and its labels.
constexpr uint16_t kGradeMenu = 0x7CB0;
constexpr uint16_t kGradeMenuItems = 0x7C80;
constexpr uint16_t kGradeNames = 0x7C6E;         // u16[4]
constexpr uint16_t kBerserkerGradeNames = 0x7C76;  // u16[4], for style 4
constexpr uint16_t kPriceTextPtr = 0x7C7E;
constexpr uint16_t kGradeLabels = 0xF800;  // four labels of 25 bytes, built by the game
constexpr uint16_t kGradeLabelSize = 25;
constexpr int kGradeCount = 4;

// Texts.
constexpr uint16_t kGamesFailedText = 0x7BA1;
constexpr uint16_t kTooPoorText = 0x7CC2;
constexpr uint16_t kFirstHirePrompt = 0x7CE4;
constexpr uint16_t kNoMoneyLeftText = 0x7D0A;
constexpr uint16_t kSecondHirePrompt = 0x7D59;
constexpr uint16_t kGradeTooDearText = 0x7D7D;
constexpr uint16_t kPairingCaption = 0x7BBF;
constexpr uint16_t kBeforeFightText = 0x7BC6;
constexpr uint16_t kAfterFightText = 0x7BC7;
constexpr uint16_t kWinsLabel = 0x7DAD;
constexpr uint16_t kVerdictPrompt = 0x800E;

// The verdict's two boxes (Rect records).
constexpr uint16_t kSpareBox = 0x7EC0;
constexpr uint16_t kKillBox = 0x7EC8;

// The fight's tables.
constexpr uint16_t kPlayerDefeatedFrames = 0x7ED0;    // u8[type]
constexpr uint16_t kOpponentDefeatedFrames = 0x7ED2;  // u8[type]
constexpr uint16_t kPlayerFrameTables = 0x7FE8;       // u16[type]
constexpr uint16_t kOpponentFrameTables = 0x7FEC;     // u16[type]
constexpr uint16_t kCloseMovesCautious = 0x7FF6;      // u8[10], style 1
constexpr uint16_t kCloseMovesBold = 0x8000;          // u8[10], styles 2 and 3
constexpr int kCloseMoveCount = 10;
constexpr uint16_t kCrowdSongs = 0x800A;  // u8[3] by crowd level
constexpr uint16_t kComputerTempo = 0x800D;

// Songs of the games.
constexpr uint32_t kGamesSong = 4;
constexpr uint32_t kPairingSong = 5;
constexpr uint32_t kSelectionSong = 7;

// Offer states.
constexpr uint8_t kOfferFree = 0;
constexpr uint8_t kOfferHired = 1;
constexpr uint8_t kOfferShown = 3;

constexpr uint8_t kBerserkerStyle = 4;

class GladiatorRecord {
 public:
  explicit GladiatorRecord(int r) : base_(static_cast<uint16_t>(kGladiatorRecords + kGladiatorRecordSize * r)) {}
  DS_FIELD(uint16_t, name, 0)
  DS_FIELD(uint8_t, generation, 2)
  DS_FIELD(uint8_t, wins, 3)
  DS_FIELD(uint8_t, losses, 4)
  DS_FIELD(uint8_t, offer_state, 5)
  DS_FIELD(uint8_t, style, 6)
  DS_FIELD(uint8_t, type, 7)
  DS_FIELD(uint8_t, grade, 8)
  uint16_t offset() const { return base_; }
  static constexpr uint16_t unused_at = 9;

 private:
  uint16_t base_;
};

inline GladiatorRecord gladiator(int r) { return GladiatorRecord(r); }
inline bool is_gladiator(int r) { return r >= 0 && r < kGladiatorCount; }

// The selection screen's records: a row filled with a colour, and a frame of
// the arena set placed by its hot spot.
class SelectionLine {
 public:
  explicit SelectionLine(int k) : base_(static_cast<uint16_t>(kSelectionLines + 4 * k)) {}
  uint16_t offset() const { return base_; }
  DS_FIELD(uint16_t, colour, 0)
  DS_FIELD(uint16_t, row, 2)

 private:
  uint16_t base_;
};

class SelectionSprite {
 public:
  explicit SelectionSprite(int k) : base_(static_cast<uint16_t>(kSelectionSprites + kSelectionSpriteSize * k)) {}
  uint16_t offset() const { return base_; }
  DS_FIELD(int16_t, x, 0)
  DS_FIELD(int16_t, y, 2)
  DS_FIELD(uint8_t, frame, 4)
  static constexpr uint16_t unused_at = 5;

 private:
  uint16_t base_;
};

// Flags of a frame record.
constexpr uint8_t kFrameTakesCommand = 1;
constexpr uint8_t kAttackMask = 6;

// One 4-byte frame record of a fighter's frame table.
constexpr uint16_t kFrameRecordSize = 4;
class FrameRecord {
 public:
  FrameRecord(uint16_t table, uint8_t frame) : base_(static_cast<uint16_t>(table + kFrameRecordSize * frame)) {}
  uint16_t offset() const { return base_; }
  DS_FIELD(int8_t, dx, 0)
  DS_FIELD(uint8_t, next, 1)
  DS_FIELD(uint8_t, sprite, 2)
  DS_FIELD(uint8_t, flags, 3)
  bool takes_command() const { return (flags() & kFrameTakesCommand) != 0; }
  uint8_t attack() const { return flags() & kAttackMask; }
  uint8_t guard() const { return (flags() >> 2) & kAttackMask; }

 private:
  uint16_t base_;
};

// Fighter frames the rules name; the rest belong to the frame tables.
constexpr uint8_t kIdleFrame = 0;
constexpr uint8_t kAdvanceFrame = 1;   // the player: left; the opponent: right
constexpr uint8_t kRetreatFrame = 2;
constexpr uint8_t kHighCutFrame = 3;
constexpr uint8_t kLowCutFrame = 4;
constexpr uint8_t kCrouchFrame = 5;
constexpr uint8_t kLeapFrame = 6;
constexpr uint8_t kRaiseFrame = 7;
constexpr uint8_t kKillFrame = 8;
constexpr uint8_t kFallFrame = 9;
constexpr uint8_t kFightOverFrame = 255;

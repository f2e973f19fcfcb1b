// Where the game menu, the difficulty menus and the save slots keep their
// menus, texts and state in the image.
#pragma once
#include <cstdint>

// Menus (MenuDescriptor records).
constexpr uint16_t kGameMenu = 0x05A6;        // Save, Load, New game, About, Difficulty, Quit
constexpr uint16_t kDifficultyMenu = 0x05B8;  // the four levels, then per activity
constexpr uint16_t kActivityMenu = 0x05CA;    // the four activities, then back
constexpr uint16_t kLevelMenu = 0x05DC;       // the four levels for one activity
constexpr uint16_t kSaveSlotMenu = 0x5BCC;    // the nine slots
constexpr uint16_t kSaveSlotMenuTitle = 0x5BD8;  // its title pointer

enum GameMenuItem : uint32_t { kMenuSave, kMenuLoad, kMenuNewGame, kMenuAbout, kMenuDifficulty, kMenuQuit };
constexpr uint32_t kDifficultyByActivity = 4;  // item of the difficulty menu
constexpr uint32_t kActivityBack = 4;          // item of the activity menu
constexpr int kActivityCount = 4;              // land battles, chariot race, gladiators, naval battles
constexpr int kLevelCount = 4;

// State.
constexpr uint16_t kLevelMenuTitle = 0xA64C;  // char[64], built before each use
constexpr uint16_t kLevelMenuTitleSize = 64;
constexpr uint16_t kSaveSlotDescriptions = 0xA6C0;  // char[9][49]
constexpr uint16_t kSaveSlotDescriptionSize = 49;
constexpr uint16_t kSaveNameEdit = 0xA8F0;  // char[49], saved as the header's description

// Texts.
constexpr uint16_t kQuitQuestion = 0x0672;
constexpr uint16_t kSaveSlotTitle = 0x5B18;
constexpr uint16_t kSaveNamePrompt = 0x5B30;
constexpr uint16_t kLoadSlotTitle = 0x5B4A;
constexpr uint16_t kSaveFailedText = 0x5C72;
constexpr uint16_t kSlotEmptyText = 0x5C95;
constexpr uint16_t kLoadFailedText = 0x5CB4;
constexpr uint16_t kDefaultDescription = 0x5CDB;
constexpr uint16_t kLevelTitleSuffix = 0x0426;

// The new-game image in the main archive.
constexpr const char* kNewGameMember = "newgame.lzw";

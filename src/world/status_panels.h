// The panels under the province and Rome screen's scene: rank and treasury,
// the state of a province, and the ship counts of the fleet purchase menu.
// They draw into draw_target and present nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Texts of the panels (each carries its own spaces and newlines).
constexpr uint16_t kRankLineText = 0x1692;       // before the rank title
constexpr uint16_t kTreasuryLineText = 0x1699;   // before the treasury
constexpr uint16_t kStatusLineText = 0x584F;     // before the status word
constexpr uint16_t kTaxLineText = 0x5858;        // before the tax income
constexpr uint16_t kPopulationLineText = 0x5863; // before the population
constexpr uint16_t kTrainingLineText = 0x586F;   // before the training rating
constexpr uint16_t kDifficultyLineText = 0x587A; // after the difficulty name
constexpr uint16_t kMoodTitleText = 0x59CC;      // before the mood word
constexpr uint16_t kShipCountText = 0x1162;      // after a ship count

// The corner of the decorated panel under the rank and province lines.
constexpr int kStatusPanelX = 164, kStatusPanelY = 79;
// Where the province panel draws the face of the mood, placed by its hot spot.
constexpr int kMoodFaceX = 280, kMoodFaceY = 131;

// Where the fleet menu draws the pictures of ship types 0..2 (frames 9..11 of
// init_sprites), each placed by its hot spot.
struct ShipPicturePoint {
  int frame, x, y;
};
constexpr ShipPicturePoint kShipPicturePoints[3] = {{9, 90, 96}, {10, 82, 121}, {11, 65, 150}};

constexpr size_t kRankLineLimit = 95;
constexpr size_t kProvinceLineLimit = 199;
constexpr size_t kShipLabelTailLimit = 11;

// The panels' lines as they are drawn.
std::string rank_and_treasury_line();
std::string mood_title(int p);
std::string province_block(int p);
std::string difficulty_line();

void draw_rank_and_treasury();
// Province p (0..26, 0 is Rome) over the panel draw_rank_and_treasury drew.
void draw_province_panel(int p);
// Writes the ship counts of player fleet a (0..2) into the fleet menu's labels
// and draws the menu, its ships and the fleet's name.
void draw_count_menu(int a);

// The strategic map: the map picture with the Roman provinces painted, the
// year and end-turn buttons and the icons of fleets, legions and hordes; and
// the hit test that turns a screen point into a map position.
#pragma once
#include <cstdint>
#include <string>

#include "engine/display.h"

// Tables of the image.
constexpr uint16_t kProvinceFillSeeds = 0x3C52;  // 27 x {u16 x, u16 y}
constexpr uint16_t kMapAnchors = 0x1AB8;         // 37 x {i16 x, i16 y}
constexpr uint16_t kEndTurnButton = 0x3C42;      // Rect
constexpr uint16_t kEndTurnLabel = 0x3CC6;       // text
constexpr uint16_t kMenuButton = 0x3C4A;         // Rect; shows the year
constexpr uint16_t kMapRows = 0x3A96;            // u16[200]: run list of each row
constexpr int kMapRowCount = 200;
constexpr uint16_t kMapNoticePtr = 0x57BC;       // offset of the notice for value 254

// Hit-test values besides the map positions.
constexpr uint8_t kMapNothing = 255;
constexpr uint8_t kMapNotice = 254;

constexpr uint8_t kRomanColour = 9;  // palette index of a Roman province
constexpr int kFirstTurnAD = 275;    // turn 275 is year 0 AD

// Frames of init_sprites.
constexpr unsigned kIconLegion = 2;
constexpr unsigned kIconMoveMarker = 3;
constexpr unsigned kIconLegionAtSea = 4;
constexpr unsigned kIconHorde = 5;
constexpr unsigned kIconPlayerFleet = 6;
constexpr unsigned kIconDestination = 7;
constexpr unsigned kIconEnemyFleet = 8;

extern uint8_t map_picture[kPageSize];  // the decoded map picture, kept for the run
extern uint8_t map_loaded;              // 1 once the map picture was decoded

// Forgets the decoded map picture, so the next draw loads it again.
void reset_map_state();

// Composes the map into back_buffer and vga_screen and asks for the map song.
void draw_strategic_map();
// Draws a frame of init_sprites with its hot spot on the position's anchor.
void draw_map_icon(unsigned frame, int position);
// The map position under a screen point; 255 for none (also after the notice
// of an area that answers with one).
uint8_t map_position_at(int32_t x, uint32_t y);

// The year of a turn as the map shows it: "275 BC" for turn 0.
std::string year_text(uint16_t turn);
// Paints the area of the seed pixel's colour around (x, y) in back_buffer
// with the Roman colour (columns 0..318, rows 0..198).
void fill_province_area(int x, int y);

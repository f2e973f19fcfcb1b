// The army picker: lists up to three legions of a map position in a box at the
// top of the screen and lets the player name one.
#pragma once
#include <cstdint>

constexpr uint16_t kArmyPickMenu = 0x1B7E;            // MenuDescriptor
constexpr uint16_t kArmyPickMenuBottom = 0x1B84;      // its box's y1
constexpr uint16_t kArmyPickMenuItemCount = 0x1B8C;
constexpr uint16_t kArmyPickMenuFrameFlags = 0x1B8E;  // u8[2]
constexpr uint16_t kArmyPanelTitle = 0x1EFA;          // column header of the list
constexpr uint16_t kArmyPickTitle = 0x1F5E;           // title bar: some legion is ready
constexpr uint16_t kLegionHasActedText = 0x1D0E;
constexpr uint16_t kNoLegionReadyText = 0x1D32;
constexpr int kArmyPickRows = 3;
constexpr uint8_t kNoArmy = 255;

extern uint8_t army_list_shown;    // 1 while the list box stands on the screen
extern int32_t army_list_bottom;   // its last screen row

// title: DS offset of a text, or 0 for none.
void draw_army_picker(int position, uint16_t title);
// Brings back what the list box covered, if it stands, and marks it gone.
void restore_army_list();
// An army slot 0..11, or 255 for none. With any false only a legion that has
// not acted this turn may be chosen.
uint8_t pick_army_in_province(int position, bool any);

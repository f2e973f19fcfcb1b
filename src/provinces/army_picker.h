// The army picker: lists up to three legions of a map position in a box at the
// top of the screen and lets the player name one.
#pragma once
#include <cstdint>
#include <functional>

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

// The list box that the army and the fleet pickers draw with the picker's
// menu: the box from the top of the screen, the header line at (header_x,
// top), then draw_row(i, y) for rows 0..rows-1, one every font height + 2.
// Sets the menu's item count and bottom, army_list_shown and army_list_bottom.
struct PickList {
  int rows;
  uint16_t header_text;
  int header_x;
  std::function<void(int row, int y)> draw_row;
};
void draw_pick_list(const PickList& list, int top);
// Runs the picker's menu over its rows until one that ready(row) accepts is
// chosen; another shows the refused text and the menu runs again. The row, or
// kNoArmy for Escape or a closed window. The menu's strip is cleared after.
uint8_t choose_from_pick_list(int rows, const std::function<bool(int row)>& ready, uint16_t refused_text);
// Takes the list box off the screen when one is shown.
void close_pick_list();

// title: DS offset of a text, or 0 for none.
void draw_army_picker(int position, uint16_t title);
// An army slot 0..11, or 255 for none. With any false only a legion that has
// not acted this turn may be chosen.
uint8_t pick_army_in_province(int position, bool any);

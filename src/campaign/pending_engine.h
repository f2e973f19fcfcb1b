// STAND-IN, to be removed when the engine's boxes and menus land: the few
// calls of theirs the map, the reports and the army picker make, doing the
// least (a plain box, no waiting, menus that cancel).
#pragma once
#include <cstdint>
#include <string_view>

namespace pending_engine {

constexpr uint16_t kPromptTextPtr = 0x3E40;
extern uint16_t draw_colour;

void draw_bevel_box(uint8_t fill, int x0, int y0, int x1, int y1, int style);
void show_message_box(std::string_view text);
void draw_menu(uint16_t menu, int style);
void draw_menu_frames(uint16_t menu);
uint32_t run_menu(uint16_t menu);
void clear_menu_strip(uint16_t menu);

}  // namespace pending_engine

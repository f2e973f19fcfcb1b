// The two modal texts of the engine: the message box, shown until a key or a
// click, and the timed caption of the intro and the ending.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/rect.h"

// prompt_text_ptr: the offset of the prompt line under every message box;
// start-up points it at kPromptText.
constexpr uint16_t kPromptTextPtr = 0x3E40;
constexpr uint16_t kPromptText = 0x3E2E;

// The box the message box draws for a text: its text_box_rect, widened to the
// prompt and one line taller, grown by 7 on every side.
Rect message_box_rect(std::string_view text);

// Draws the text in a raised box with the prompt under it into draw_target
// (which should be vga_screen), waits until a key or a button is pressed and
// released, and restores what the box covered.
void show_message_box(std::string_view text);

// Shows the caption record at DS:caption (the offsets of a title and a body)
// for `ticks` ticks. 0 when the time ran out, -1 when a key was typed or the
// window is closed. The area is filled with 26 afterwards.
int32_t show_timed_caption(uint16_t caption, uint32_t ticks);

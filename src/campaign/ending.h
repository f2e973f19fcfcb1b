// The ending of a won campaign: the career summary and a second text in
// framed boxes, the triumph parade and the closing story captions.
#pragma once
#include <cstdint>
#include <string_view>

constexpr uint16_t kEndingText = 0x8CCE;  // ending_text: u16 offset of the second box's text
constexpr int kEndingCaptionCount = 18;   // captions 0..17, then the last one
constexpr uint32_t kEndingCaptionTicks = 216;
constexpr uint32_t kEndingLastCaptionTicks = 360;

// The framed box of the ending for long texts: the text in the middle of the
// screen with the prompt line under it, until a key or a click; the screen is
// restored afterwards. Drawn into vga_screen.
void show_text_box_and_wait(std::string_view text);

// Runs the whole ending; changes nothing of the image. A closed window ends
// every part of it within a frame.
void run_ending_sequence();

// The talks' text panel and the phrase tables of the archive "MNEGO": the
// word-wrapped, scrolling panel, the leader's phrases, the continue prompt
// and the waits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bytes.h"

constexpr size_t kPanelTextLimit = 255;
constexpr size_t kPhraseLimit = 399;
constexpr int kPanelFirstLine = 86;
constexpr int kPanelLineWidth = 187;   // pixels a line must stay below
constexpr size_t kPanelLineChars = 78;

// The y at which the panel's next line is drawn.
extern int32_t panel_text_y;

// Entry i of a phrase table (u16 offsets, one per entry and one more); empty
// when the offsets are not sound or lie outside the member.
std::string_view phrase_entry(const Bytes& table, uint32_t index);
// The k-th '~'-separated part of an entry, or its last part when it has fewer.
std::string_view phrase_variant(std::string_view entry, uint32_t k);

// Appends the text to the panel in draw_target, word-wrapped, scrolling when
// it runs out of rows; with a quote character the text stands between two.
// Returns the line advance.
int32_t print_panel_text(std::string_view text, uint16_t colour, uint8_t quote = 0);
// One random variant of entry `index`, in colour 15 between double quotes.
void say_phrase(const Bytes& table, uint32_t index);
// Moves the panel's lines up by whole lines until the next one would start
// at or above `prompt_y`, so a prompt drawn there covers none of them.
void make_room_for_prompt(int32_t prompt_y);
// Shows the continue prompt, clear of the panel's lines, and waits for a key
// or a click.
void await_continue_prompt();
// Waits n ticks or until a key or click: the ticks passed, or the key OR the
// buttons.
uint32_t wait_ticks_or_input(uint32_t n);

// The panel back at its first line.
void reset_talks_panel_state();

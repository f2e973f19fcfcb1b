#include "provinces/talks_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "engine/text.h"
#include "provinces/page_blocks.h"

int32_t panel_text_y = kPanelFirstLine;

namespace {

constexpr int kPanelLeft = 120, kPanelRight = 305;
constexpr int kPanelBottom = 191;
constexpr int kMaxScrollPitch = 105;
constexpr uint16_t kLeaderColour = 15;
constexpr uint16_t kPromptColour = 4;
// The answered prompt is drawn again in colour 12 of colour set 1, which dims
// it, or hides it where that colour is the panel's grey.
constexpr uint16_t kPromptDimmed = 0x10C;
constexpr int kPromptX = 212, kPromptY = 183;

// False when the pitch is too large to scroll.
bool scroll_panel(int h) {
  if (h > kMaxScrollPitch) return false;
  const int step = h - 1;
  // Rows 85 + h .. 190 move up to 86 .. 191 - h.
  for (int y = 85 + h; y <= 190; ++y)
    std::memmove(draw_target + (y - step) * kScreenWidth + kPanelLeft, draw_target + y * kScreenWidth + kPanelLeft,
                 kPanelRight - kPanelLeft + 1);
  const int old_y = panel_text_y;
  panel_text_y -= step;
  fill_rows(kPanelFill, kPanelLeft, panel_text_y, kPanelRight, old_y - 1);
  return true;
}

void put_out_line(std::string_view line, int h) {
  if (panel_text_y > kPanelBottom - h) scroll_panel(h);
  draw_text(line, kPanelLeft, panel_text_y);
  panel_text_y += h - 1;
}

}  // namespace

std::string_view phrase_entry(const Bytes& table, uint32_t index) {
  const uint64_t len = table.size();
  if (2ull * index + 4 > len) return {};
  const uint32_t from = le_u16(table.data() + 2 * index), to = le_u16(table.data() + 2 * index + 2);
  if (from > len || to > len || from > to) return {};
  return {reinterpret_cast<const char*>(table.data()) + from, to - from};
}

std::string_view phrase_variant(std::string_view entry, uint32_t k) {
  for (;;) {
    const size_t tilde = entry.find('~');
    if (tilde == std::string_view::npos || k == 0) return entry.substr(0, tilde);
    entry.remove_prefix(tilde + 1);
    --k;
  }
}

int32_t print_panel_text(std::string_view text, uint16_t colour, uint8_t quote) {
  std::string work;
  if (quote) {
    work.push_back(static_cast<char>(quote));
    work.append(text.substr(0, kPanelTextLimit - 1));
    work.push_back(static_cast<char>(quote));
  } else {
    work.assign(text.substr(0, kPanelTextLimit));
  }
  text_colour = colour;
  const int h = current_font().height() + current_font().line_gap();

  std::string line;
  size_t pos = 0;
  for (;;) {
    while (pos < work.size() && work[pos] == ' ') ++pos;
    if (pos >= work.size()) break;
    const size_t end = std::min(work.find(' ', pos), work.size());
    const std::string word = work.substr(pos, std::min(end - pos, kPanelLineChars));
    pos = end;
    const bool fits = text_width(line) + text_width(word) < static_cast<uint32_t>(kPanelLineWidth) &&
                      line.size() + word.size() <= kPanelLineChars;
    if (!fits) {
      put_out_line(line, h);
      line.clear();
    }
    line += word;
    line += ' ';
  }
  put_out_line(line, h);  // the last words, or one empty line for no text
  return h - 1;
}

void say_phrase(const Bytes& table, uint32_t index) {
  const std::string_view entry = phrase_entry(table, index).substr(0, kPhraseLimit);
  const uint32_t k = (uint32_t{random_raw()} * 3) >> 16;
  print_panel_text(phrase_variant(entry, k), kLeaderColour, '"');
}

void make_room_for_prompt(int32_t prompt_y) {
  // The prompt takes the place of the panel's next line: the lines move up
  // until that line would start at or above the prompt's row, so the last
  // one keeps its descenders and the line gap to the prompt.
  const int h = current_font().height() + current_font().line_gap();
  while (panel_text_y > prompt_y && h > 1)
    if (!scroll_panel(h)) return;
}

void await_continue_prompt() {
  const std::string_view prompt = ds_string_at(kPromptTextPtr);
  make_room_for_prompt(kPromptY);
  text_colour = kPromptColour;
  draw_text_middle(prompt, kPromptX, kPromptY);
  wait_for_key_or_button();
  text_colour = kPromptDimmed;
  draw_text_middle(prompt, kPromptX, kPromptY);
}

uint32_t wait_ticks_or_input(uint32_t n) {
  wait_tick = current_tick();
  for (;;) {
    const uint32_t e = current_tick() - wait_tick;
    if (e >= n || quit_requested) return e;
    uint32_t buttons = 0;
    const int32_t key = present_with_cursor(&buttons);
    if (key != 0 || buttons != 0) return static_cast<uint32_t>(key) | buttons;
  }
}

void reset_talks_panel_state() { panel_text_y = kPanelFirstLine; }

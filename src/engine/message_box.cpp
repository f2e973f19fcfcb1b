#include "engine/message_box.h"

#include <algorithm>

#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "engine/text.h"

namespace {

// Rows of the title of a caption and the middle of the screen.
constexpr int32_t kCaptionTitleRow = 47;
constexpr int32_t kMiddleX = 159;
constexpr int32_t kMiddleY = 99;

}  // namespace

Rect message_box_rect(std::string_view text) {
  const std::string_view prompt = ds_string_at(kPromptTextPtr);
  const int32_t prompt_width = static_cast<int32_t>(text_width(prompt));
  return grown(text_box_rect(text, prompt_width, 1, kMiddleX, kMiddleY), 7);
}

void show_message_box(std::string_view text) {
  const std::string_view prompt = ds_string_at(kPromptTextPtr);
  const Rect box = message_box_rect(text);
  save_screen_rect(box);
  draw_bevel_box(kPanelFill, box, 1);
  text_colour = 0;
  draw_text_middle(text, (box.x0 + box.x1) / 2, box.y0 + 7);
  text_colour = 15;
  draw_text_middle(prompt, kMiddleX, box.y1 - 15);

  wait_for_key_or_button();
  restore_screen_rect(box);
}

int32_t show_timed_caption(uint16_t caption, uint32_t ticks) {
  const std::string_view title = ds_string_at(caption);
  const std::string_view body = ds_string_at(static_cast<uint16_t>(caption + 2));
  const Rect r = text_box_rect(body, static_cast<int32_t>(text_width(title)), 0, kMiddleX, kMiddleY);
  text_colour = 1;
  draw_text_middle(title, kMiddleX, kCaptionTitleRow);
  text_colour = 0;
  draw_text_middle(body, kMiddleX, r.y0);

  draw_colour = kPanelFill;
  wait_tick = current_tick();
  int32_t result = 0;
  for (;;) {
    if (current_tick() - wait_tick >= ticks) break;
    // A closed window ends the caption at once rather than after its full
    // time, so the way out of the program never looks hung.
    if (quit_requested || present_frame_cycling() != 0) {
      result = -1;
      break;
    }
  }

  // From the title's row to the bottom of the body; the row clip keeps the
  // top panel when it is protected.
  const int32_t first = top_panel_clip ? 61 : std::min<int32_t>(std::max<int32_t>(r.y1, 0), kCaptionTitleRow);
  const int32_t last = std::min<int32_t>(std::max<int32_t>(r.y1, kCaptionTitleRow), clip_bottom);
  if (first <= last) fill_clipped(kPanelFill, r.x0, first, r.x1, last);
  return result;
}

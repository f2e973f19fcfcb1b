#include "campaign/ending.h"

#include "arena/race_pictures.h"
#include "campaign/career_summary.h"
#include "campaign/story_screens.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/message_box.h"
#include "engine/panel.h"
#include "engine/text.h"
#include "music/music.h"

namespace {

constexpr int32_t kMiddleX = 159;
constexpr int32_t kMiddleY = 99;

// The triumph: the chariot race's parade in its ending mode, with the race's
// pictures opened for it and always released.
void run_triumph() {
  Archive race;
  if (open_archive(race, "MRACE")) {
    load_race_pictures(race);
    close_archive(race);
  }
  run_chariot_parade(1);
  free_race_pictures();
}

void show_story_captions() {
  draw_picture_panel(kStoryPanelX, kStoryPanelY);
  for (int k = 0; k < kEndingCaptionCount; ++k)
    if (show_timed_caption(story_caption(k), kEndingCaptionTicks) == -1) break;
  show_timed_caption(story_caption(kEndingCaptionCount), kEndingLastCaptionTicks);
}

}  // namespace

void show_text_box_and_wait(std::string_view text) {
  // Unlike the message box, the prompt's width does not widen the box.
  const Rect r = text_box_rect(text, 0, 1, kMiddleX, kMiddleY);
  const int32_t middle = (r.x0 + r.x1) / 2;
  const Panel panel(grown(r, 7));
  text_colour = 0;
  draw_text_middle(text, middle, r.y0);
  text_colour = 15;
  const int32_t prompt_y = r.y1 - current_font().height() - current_font().line_gap() + 2;
  draw_text_middle(ds_string_at(kPromptTextPtr), middle, prompt_y);
  panel.wait_and_close();
}

void run_ending_sequence() {
  draw_target = vga_screen;
  show_text_box_and_wait(career_summary());
  show_text_box_and_wait(ds_string_at(kEndingText));
  run_triumph();
  stop_music();
  show_story_captions();
  restore_cycle_colours();
}

/*
 * Plays the opening sequence from the MINIT archive: the founder's picture with timed lines, the
 * title with cycling colours, then the story captions and a closing text. All opening phases are
 * timed from frame_tick, set once the founder is drawn, so their constants are offsets from that
 * moment. A key makes show_opening return false, which skips the captions; the closing text
 * restarts frame_tick for its own wait.
 */
#include "campaign/intro.h"

#include <algorithm>
#include <cstring>

#include "campaign/story_screens.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "music/music.h"

namespace {

constexpr uint16_t kLineColour = 6;
constexpr uint16_t kClosingColour = 15;
constexpr int32_t kTitleY = 64;
constexpr int32_t kMiddleX = 159;
constexpr int32_t kMiddleY = 99;

uint32_t since(uint32_t stamp) { return current_tick() - stamp; }

// Presents until `until` ticks after frame_tick; true when a key (or the
// window's close) cut it short.
bool present_until(uint32_t until, int32_t (*present)()) {
  while (since(frame_tick) < until)
    if (present() != 0) return true;
  return false;
}

// The eight lines over the founder's picture, one every 144 ticks; after a
// key the rest are drawn at once. True when a key was seen.
bool show_lines() {
  text_colour = kLineColour;
  const int32_t pitch = current_font().height() + current_font().line_gap();
  bool key = false;
  for (int k = 0; k < kIntroLineCount; ++k) {
    wait_tick = current_tick();
    draw_text(ds_string_at(static_cast<uint16_t>(kIntroLines + 2 * k)), 5, 5 + k * pitch);
    // Once a key is seen the wait is skipped, so the remaining lines are still drawn, only without
    // delay.
    while (!key && since(wait_tick) < kIntroLineTicks)
      if (present_frame() != 0) key = true;
  }
  return key;
}

void clear_drawable_rows() {
  draw_colour = 0;
  // clip_bottom may lie below the screen, so the last row is capped at kScreenHeight - 1 to keep
  // each memset within the screen's rows.
  const int last = std::min<int>(clip_bottom, kScreenHeight - 1);
  for (int y = clip_top(); y <= last; ++y) std::memset(draw_target + y * kScreenWidth, 0, kScreenWidth);
}

// The phases up to the title; false when a key cut them short.
bool show_opening(SpriteImage& title) {
  if (present_until(kIntroLinesStart, present_frame)) return false;
  if (show_lines()) return false;
  if (present_until(kIntroTitleStart, present_frame)) return false;
  // The whole page of back_buffer is copied onto vga_screen before the title frame is drawn over
  // it.
  std::memcpy(vga_screen, back_buffer, kPageSize);
  draw_frame(title.frame, 0, kTitleY);
  return !present_until(kIntroTitleEnd, present_frame_cycling);
}

void show_captions() {
  std::memcpy(vga_screen, back_buffer, kPageSize);
  draw_picture_panel(kStoryPanelX, kStoryPanelY);
  for (int k = 0; k < kIntroCaptionCount; ++k)
    if (show_timed_caption(story_caption(k), kIntroCaptionTicks) == -1) break;
}

void show_closing_text() {
  draw_picture_panel(kStoryPanelX, kStoryPanelY);
  const std::string_view text = ds_string_at(kIntroClosingText);
  // Only the box's top edge r.y0 is used, as the row from which the centred text is drawn.
  const Rect r = text_box_rect(text, 0, 0, kMiddleX, kMiddleY);
  text_colour = kClosingColour;
  draw_text_middle(text, kMiddleX, r.y0);
  frame_tick = current_tick();
  present_until(kIntroClosingTicks, present_frame_cycling);
}

}  // namespace

void run_intro() {
  Archive minit;
  if (!open_archive(minit, "MINIT")) return;
  SpriteImage founder, title;
  load_sprite(founder, minit, "romulus.vtp");
  load_sprite(title, minit, "title.vtp");
  load_raw_picture(minit, "world.lzw");
  close_archive(minit);

  stop_music();
  clear_drawable_rows();
  draw_frame(founder.frame, 0, 0);
  // Replaced by an empty image once drawn; only its pixels on screen are needed afterwards.
  founder = SpriteImage{};
  frame_tick = current_tick();
  play_music(0);

  const bool whole = show_opening(title);
  title = SpriteImage{};
  if (whole) show_captions();
  // Skipped only when the window was closed; a key alone still leads to the closing text.
  if (!quit_requested) show_closing_text();

  // Puts back the colours that present_frame_cycling rotated.
  restore_cycle_colours();
  stop_music();
}

#include "provinces/romance_scenes.h"

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "music/music.h"
#include "provinces/page_blocks.h"
#include "provinces/scene_header.h"
#include "provinces/talks_panel.h"
#include "provinces/talks_scene.h"
#include "provinces/talks_tables.h"

namespace {

constexpr uint32_t kStepTicks = 14;
constexpr uint32_t kShortPause = 72, kLongPause = 144;
constexpr uint16_t kWinkChance = 0x2AAA;  // a raw draw at most this shows the wink
constexpr uint32_t kWinkTicks = 8;


// The moving picture of a step over the still one, in back_buffer, then the
// strip's right part onto the screen.
void draw_embrace(uint8_t x) {
  draw_target = back_buffer;
  draw_bank_frame(talks_resources.love1, 1, 224, 0);
  draw_bank_frame(talks_resources.love1, 2, x, 0);
  copy_block(back_buffer, vga_screen, 224, 0, kScreenWidth - 1, 63);
  draw_target = vga_screen;
}

// Waits for more than `ticks` ticks since wait_tick, a key, a click or a
// closed window; true for input.
bool pause_since(uint32_t start, uint32_t ticks) {
  while (current_tick() - start <= ticks) {
    if (quit_requested) return true;
    uint32_t buttons = 0;
    if (present_with_cursor(&buttons) != 0 || buttons != 0) return true;
  }
  return false;
}

void embrace_ending() {
  const SpriteBank& love1 = talks_resources.love1;
  const SpriteBank& love2 = talks_resources.love2;
  print_panel_text(ds_text(kNoticeText), 0);
  print_panel_text(ds_text(kNoticeText), 0);
  fill_rows(kSceneFillColour, 8, 151, 119, 198);
  // The first picture of the scene in full, then a pause.
  draw_target = back_buffer;
  draw_bank_frame(love1, 1, 224, 0);
  draw_bank_frame(love1, 2, ds_u8(kRomanceSteps), 0);
  copy_block(back_buffer, vga_screen, 0, 0, kScreenWidth - 1, 63);
  draw_target = vga_screen;
  wait_ticks_or_input(kShortPause);
  for (uint32_t k = 0; k < kRomanceStepCount && !quit_requested; ++k) {
    frame_tick = current_tick();
    if (k < 13) draw_bank_frame(love1, k + 3, 85, 3);
    step_romance_animation(k);
  }
  wait_ticks_or_input(kLongPause);

  fill_rows(kSceneFillColour, 8, 79, 105, 146);
  draw_bank_frame(love2, 2, 0, 0);
  make_room_for_prompt(184);
  text_colour = 4;
  draw_text_middle(ds_string_at(kPromptTextPtr), 212, 184);
  copy_block(vga_screen, back_buffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
  present_until_released();
  // frame_tick still holds the last step's start, so the first wink draw
  // comes once 72 ticks have passed since then: at once after the whole long
  // pause, later when a key or a click cut the pause short.
  for (;;) {
    uint32_t buttons = 0;
    if (present_with_cursor(&buttons) != 0 || buttons != 0 || quit_requested) break;
    if (current_tick() - frame_tick <= kShortPause) continue;
    frame_tick = current_tick();
    if (random_raw() > kWinkChance) continue;
    draw_bank_frame(love2, 3, 0, 0);
    const bool input = pause_since(frame_tick, kWinkTicks);
    copy_block(back_buffer, vga_screen, 0, 0, kScreenWidth - 1, 63);
    if (input) break;
  }
}

}  // namespace

uint32_t step_romance_animation(uint32_t step) {
  const uint8_t x = ds_u8(static_cast<uint16_t>(kRomanceSteps + step));
  if (x != 0) draw_embrace(x);
  uint32_t passed = current_tick() - frame_tick;
  while (passed < kStepTicks && !quit_requested) {
    present_frame();
    passed = current_tick() - frame_tick;
  }
  return passed;
}

void play_romance_ending(uint8_t ending) {
  if (ending == kEmbraceEnding) {
    embrace_ending();
  } else if (ending != kQuietEnding) {
    say_phrase(talks_resources.phrases, ending);
    print_panel_text(ds_text(kNoticeText), 0);
    wait_ticks_or_input(kLongPause);
    print_panel_text(ds_text(kRomanceFarewellText), 0);
    await_continue_prompt();
  }
  stop_music();
}

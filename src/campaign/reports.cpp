/*
 * Draws two panels over a saved screen area, each waiting for a key or button before the area is
 * put back. The army panel sizes itself to the armies collected at the selected province. The
 * province panel lists Roman provinces in the game data's order, 14 to a page, on at most two
 * pages.
 */
#include "campaign/reports.h"

#include <algorithm>
#include <string>

#include "world/campaign_state.h"
#include "world/report_rows.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/text.h"

namespace {

constexpr size_t kReportTitleLimit = 95;

}  // namespace

void show_army_report() {
  collect_armies_at(ds_u8(kSelectedProvince));
  if (army_count == 0) return;
  const int h = current_font().height(), g = current_font().line_gap();
  // Three rows beyond the armies hold the title and headings; two armies at h 8 and g 2 give a
  // height of 54, spanning 73 to 127.
  int height = static_cast<uint8_t>((army_count + 3) * h + g + 12);
  int top = (200 - height) / 2, bottom = top + height;
  const Rect panel{2, static_cast<int16_t>(top), 317, static_cast<int16_t>(bottom)};
  save_screen_rect(panel);
  draw_bevel_box(26, 2, top, 317, bottom, 1);

  std::string title(ds_text(kArmyReportTitle));
  title += ds_string_at(kPromptTextPtr);
  // Title and prompt together are kept to 95 characters.
  title.resize(std::min(title.size(), kReportTitleLimit));
  text_colour = 15;
  draw_text_middle(title, 160, top + 5);
  text_colour = 0;
  draw_text(ds_text(kArmyReportHeadings), 115, top + 2 * h + 6);
  int y = top + 2 * h + g + 5;
  for (int slot = 0; slot < kLegionCount; ++slot) {
    if (Army(slot).is_free()) continue;
    y += h;
    draw_army_row(slot, y, false);
  }
  wait_for_key_or_button();
  restore_screen_rect(panel);
}

void show_province_report() {
  int roman = 0;
  for (int p = 0; p < kProvinceCount; ++p) roman += Province(p).is_roman();
  if (roman == 0) return;
  const int h = current_font().height(), s = h + current_font().line_gap();
  int rows = std::min(roman, kProvinceReportPageRows);
  uint16_t height = static_cast<uint16_t>(rows * h + 3 * s + 12);
  int top = 90 - height / 2, bottom = top + height;
  const Rect panel{24, static_cast<int16_t>(top), 295, static_cast<int16_t>(bottom)};
  save_screen_rect(panel);
  draw_bevel_box(26, 24, top, 295, bottom, 1);

  int prompt_y = bottom - s - 2;
  text_colour = 15;
  draw_text_middle(ds_text(kProvinceReportTitle), 160, top + 6);
  draw_text_middle(ds_string_at(kPromptTextPtr), 160, prompt_y);
  text_colour = 0;
  for (int i = 0; i < kProvinceReportColumnCount; ++i) {
    // Column records are four bytes apart: a text offset, then an x position.
    uint16_t column = static_cast<uint16_t>(kProvinceReportColumns + 4 * i);
    draw_text(ds_string_at(column), ds_i16(static_cast<uint16_t>(column + 2)), top + 6 + s);
  }

  // Draws the Roman provinces of the order from entry `from` on, at most
  // `limit` of them; returns the entry after the last one drawn.
  const int y0 = top + 6 + 2 * s;
  // Non-Roman entries are skipped without taking a row.
  auto draw_page = [&](int from, int limit) {
    int drawn = 0, i = from;
    for (; i < kProvinceCount && drawn < limit; ++i) {
      int p = ds_u8(static_cast<uint16_t>(kProvinceReportOrder + i));
      if (!Province(p).is_roman()) continue;
      draw_province_row(p, y0 + drawn * h);
      ++drawn;
    }
    return i;
  };
  int next = draw_page(0, rows);
  wait_for_key_or_button();
  // With 20 Roman provinces the first page shows 14. The body is then blanked, and the second
  // page, with no row limit, shows the other 6 from where the first stopped.
  if (roman > kProvinceReportPageRows) {
    draw_colour = kPanelFill;
    fill_clipped(kPanelFill, 30, y0, 289, prompt_y);
    draw_page(next, kProvinceCount);
    wait_for_key_or_button();
  }
  restore_screen_rect(panel);
}

/*
 * Shows the army and province report panels. The army report hands rows of occupied legion slots
 * to show_table_panel. The province report sizes its own panel to the Roman provinces and walks
 * them in the order table. When there are more than a page holds, it splits them over two pages
 * and waits for the player after each page.
 */
#include "world/reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "world/campaign_state.h"
#include "world/report_rows.h"
#include "engine/boxes.h"
#include "engine/panel.h"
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
  // army_count counts every occupied legion slot, not only those at the selected province, so the
  // table lists all armies.
  collect_armies_at(ds_u8(kSelectedProvince));
  if (army_count == 0) return;
  std::vector<int> slots;
  for (int slot = 0; slot < kLegionCount; ++slot)
    if (!Army(slot).is_free()) slots.push_back(slot);
  show_table_panel({kArmyReportTitle, kReportTitleLimit, kArmyReportHeadings, 115}, army_count,
                   [&](int row, int y) {
                     if (row < static_cast<int>(slots.size())) draw_army_row(slots[row], y, false);
                   });
}

void show_province_report() {
  int roman = 0;
  for (int p = 0; p < kProvinceCount; ++p) roman += Province(p).is_roman();
  if (roman == 0) return;
  const int h = current_font().height(), s = h + current_font().line_gap();
  int rows = std::min(roman, kProvinceReportPageRows);
  // The list rows plus three spaced lines and a margin; e.g. font height 8 and gap 2 with 5 rows
  // give 40 + 30 + 12 = 82, centred on y 90 as 49..131.
  uint16_t height = static_cast<uint16_t>(rows * h + 3 * s + 12);
  int top = 90 - height / 2, bottom = top + height;
  const Panel panel({24, static_cast<int16_t>(top), 295, static_cast<int16_t>(bottom)});

  int prompt_y = bottom - s - 2;
  panel.title(ds_text(kProvinceReportTitle), top + 6);
  panel.title(ds_string_at(kPromptTextPtr), prompt_y);
  for (int i = 0; i < kProvinceReportColumnCount; ++i) {
    uint16_t column = static_cast<uint16_t>(kProvinceReportColumns + 4 * i);
    draw_text(ds_string_at(column), ds_i16(static_cast<uint16_t>(column + 2)), top + 6 + s);
  }

  // Draws the Roman provinces of the order from entry `from` on, at most
  // `limit` of them; returns the entry after the last one drawn.
  const int y0 = top + 6 + 2 * s;
  auto draw_page = [&](int from, int limit) {
    int drawn = 0, i = from;
    for (; i < kProvinceCount && drawn < limit; ++i) {
      int p = ds_u8(static_cast<uint16_t>(kProvinceReportOrder + i));
      // Non-Roman entries of the order are skipped without using a row.
      if (!Province(p).is_roman()) continue;
      draw_province_row(p, y0 + drawn * h);
      ++drawn;
    }
    return i;
  };
  int next = draw_page(0, rows);
  panel.wait();
  // The second page clears the list area and continues from the entry after the first page's last.
  if (roman > kProvinceReportPageRows) {
    draw_colour = kPanelFill;
    fill_clipped(kPanelFill, 30, y0, 289, prompt_y);
    draw_page(next, kProvinceCount);
    panel.wait();
  }
  panel.close();
}

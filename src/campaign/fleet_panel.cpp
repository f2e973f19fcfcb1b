#include "campaign/fleet_panel.h"

#include <string>

#include "world/campaign_state.h"
#include "world/report_rows.h"
#include "engine/boxes.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/text.h"

void show_fleet_panel() {
  int n = 0;
  for (int i = 0; i < kPlayerFleetCount; ++i)
    if (!Fleet(i).is_free()) ++n;
  if (n == 0) return;

  const int h = current_font().height();
  const int gap = current_font().line_gap();
  const uint8_t height = static_cast<uint8_t>((n + 3) * h + gap + 12);  // 8 bits, as the layout has it
  const int y0 = (200 - height) / 2;
  const int y1 = y0 + height;
  const Rect box{2, static_cast<int16_t>(y0), 317, static_cast<int16_t>(y1)};
  save_screen_rect(box);
  draw_bevel_box(kPanelFill, box, 1);

  std::string title(ds_text(kFleetPanelTitle));
  title += ds_text_at_ptr(kPromptTextPtr);
  if (title.size() > kFleetPanelTitleLimit) title.resize(kFleetPanelTitleLimit);
  text_colour = 15;
  draw_text_middle(title, 160, y0 + 5);
  text_colour = 0;
  draw_text(ds_text(kFleetTableHeader), 80, y0 + 2 * h + 6);
  int y = y0 + 2 * h + gap + 5;
  for (int i = 0; i < kPlayerFleetCount; ++i) {
    if (Fleet(i).is_free()) continue;
    y += h;
    draw_fleet_row(i, y);
  }
  wait_for_key_or_button();
  restore_screen_rect(box);
}

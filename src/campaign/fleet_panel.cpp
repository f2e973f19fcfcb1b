/*
 * Gathers the player's occupied fleet slots and shows them as rows of a table panel, or shows
 * nothing when no slot is in use.
 */
#include "campaign/fleet_panel.h"

#include <vector>

#include "world/campaign_state.h"
#include "world/report_rows.h"
#include "engine/panel.h"

void show_fleet_panel() {
  std::vector<int> fleets;
  for (int i = 0; i < kPlayerFleetCount; ++i)
    if (!Fleet(i).is_free()) fleets.push_back(i);
  if (fleets.empty()) return;
  // Rows index the gathered list, so row 0 is the lowest occupied slot, which need not be fleet 0.
  show_table_panel({kFleetPanelTitle, kFleetPanelTitleLimit, kFleetTableHeader, 80}, static_cast<int>(fleets.size()),
                   [&](int row, int y) { draw_fleet_row(fleets[row], y); });
}

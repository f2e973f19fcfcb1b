// The fleet panel of the map's F key: every fleet of the player, wherever it is.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kFleetPanelTitle = 0x13A3;   // followed directly by the prompt text
constexpr uint16_t kFleetTableHeader = 0x1314;  // column header of the fleet table
constexpr size_t kFleetPanelTitleLimit = 95;

// Nothing when the player has no fleet; else the panel until a key or a click.
void show_fleet_panel();

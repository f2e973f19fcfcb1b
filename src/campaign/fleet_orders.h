// The fleet order: one of the player's fleets sails from its sea position to a
// neighbouring one with the legion aboard, fighting every raider horde that
// crosses that sea and every enemy fleet lying there on the way in.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

constexpr uint16_t kFleetPickTitle = 0x1390;     // above the list when a fleet is ready
constexpr uint16_t kFleetHasMovedText = 0x1348;  // the chosen (or only) fleet has moved
constexpr uint16_t kNoFleetReadyText = 0x136A;   // none of several fleets is ready
constexpr uint8_t kNoFleet = 255;

// The naval battle and the horde notice as the order calls them. Tests put
// recorders in; empty members call the game's own.
struct FleetOrderCallouts {
  // run_naval_battle's result bits (player fleet 0..2, enemy slot 3..6).
  std::function<uint32_t(int player_fleet, int enemy_fleet)> naval_battle;
  std::function<void(int horde, int position, uint32_t number, std::string_view name)> horde_report;
};
extern FleetOrderCallouts fleet_order_callouts;

// Entered from the map with a sea position 27..36 where a player fleet lies;
// returns with the map on the screen.
void run_fleet_orders(int position);

// The fleet slot 0..2 the player picks at the position (at once when it is the
// only one there and ready), or kNoFleet. Leaves the picker's rows restored.
uint8_t pick_fleet_at(int position);
// Sails fleet 0..2 into position q: every horde and enemy fleet there is fought
// in turn; the fleet arrives with its legion only when it won every battle.
void sail_fleet(int fleet_slot, int q);

// The game's own naval battle and notice again.
void reset_fleet_orders_state();

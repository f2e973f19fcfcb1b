// The move order: one legion goes from its map position to a neighbouring one,
// into a province (fighting the hordes there and negotiating with a province
// that is not Roman) or aboard an empty fleet of the player.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kBoardingStayQuestion = 0x1F28;  // after the number who stay
constexpr size_t kBoardingQuestionLimit = 159;
constexpr uint32_t kMaxFleetRoom = 10000;  // places aboard one fleet
constexpr uint32_t kPlacesPerTroopB = 4;

// The move order's top panel for army 0..11.
void draw_move_prompt(int army);
// Marks the targets, takes the click and carries the order out; returns with
// the map redrawn.
void order_army_move(int army);

// Prestige for winning province 0..26 that was not Roman.
int conquest_prestige(int province_index);

// The men of a legion that a fleet with `room` places takes aboard.
struct BoardingSplit {
  uint32_t troops_a = 0, troops_b = 0;  // aboard
  uint32_t stay = 0;                    // left behind
};
BoardingSplit split_for_boarding(uint16_t troops_a, uint16_t troops_b, uint32_t room);
// Places aboard fleet 0..2: ships times the capacity of their type, at most
// kMaxFleetRoom.
uint32_t fleet_room(int fleet_slot);

// The game's own land battle and talks again.
void reset_move_order_state();

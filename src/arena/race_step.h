// One frame of the chariot race's rules: contacts, the computer's drivers,
// curves, movement, commands and laps. Drawing aside, it changes only the
// race records in the image.
#pragma once
#include <cstdint>

#include "engine/sprites.h"

constexpr uint16_t kProbeBoxes = 0x8AB4;    // six boxes around a chariot
constexpr uint16_t kContactBoxes = 0x8AE4;  // bump box, hit box
constexpr uint16_t kRaceInputFlags = 0x8A9E;
constexpr uint16_t kRivalOnScreen = 0xAAB4;

enum class Section { straight, turn, bend };
Section track_section(int unit);

void detect_chariot_contacts(int i);
// The chariot named by probe p's first slot, or -1.
int probe_first(int p);
void apply_chariot_contact(int i, int p);
void roll_chariot_incident(int roller, int p);
void set_chariot_pose(int i, int pose);

// D_i of every chariot and the largest, at the start of a frame.
struct RaceStanding {
  uint16_t distance[4];
  uint16_t leader;
};
RaceStanding race_standing();
void decide_computer_chariot(int i, const RaceStanding& standing);
void steer_through_curve(int i);
// Movement, screen row, crash and commands of chariot i. Returns true when
// the player's crash ending should start.
bool move_chariot(int i);
void return_lashes();
// Counts the chariots still running and sets race_over; returns the count.
int test_race_end();
void reset_race_step_state();

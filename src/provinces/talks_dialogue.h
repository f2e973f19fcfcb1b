// The dialogue of the talks: the leader speaks, the player picks a reply, and
// the tables of the image lead to the next phrase or to an end (leave, war or
// alliance; province 2 has scenes and endings of its own).
#pragma once
#include <array>
#include <cstdint>

// Where a talk starts, from the records of the army and the province.
struct DialogueStart {
  uint16_t row = 0;    // DS offset of the transition row in force
  uint8_t bias = 0;    // 0, or the row width for an army weaker than the province
  int mood = 0;        // the row: popularity / 34, one less in unrest
  uint8_t state = 0;   // 0 the plain opening, 1 the friendly one
};
DialogueStart dialogue_start(int army, int province_index);

// The option codes of a state and the number of items the menu shows.
std::array<uint8_t, 3> dialogue_options(int province_index, uint32_t state);
// Writes the reply menu's labels, hotkeys and item count for those codes.
void write_reply_menu(const std::array<uint8_t, 3>& options);

// Runs the dialogue after the scene; true when the province was conquered or
// allied (the caller cleans up).
bool run_talks_dialogue(int army, int province_index);

// The alliance for the reply chosen as item 0..2: the province's writes and
// the counter.
void make_alliance(int province_index, uint32_t chosen_item);

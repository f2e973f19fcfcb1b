// The offer of six gladiators and the hire of one with a training grade.
#pragma once
#include <cstdint>

#include "arena/arena_state.h"

// The six offers, each from one draw over the ten records: the first free
// record from the drawn one on; a stand-in entry when none is free.
void draw_offers();
// Every record still on offer goes back to the pool.
void clear_offers();

// The four grade labels, built at DS:0xF800 and given to the grade menu.
void write_grade_labels(int record);
// The price of grade g.
constexpr uint16_t grade_price(uint32_t g) { return static_cast<uint16_t>(10 * g + 10); }

// The slot 0..5 whose box holds the point; -1 for none.
int offer_slot_at(int32_t x, int32_t y);
// Lets the player pick a slot and a grade and pays for it: the record number
// hired, or kNoGladiator (Escape, a closed window or the grade menu cancelled).
uint8_t hire_gladiator(uint8_t slots[kOfferSlotCount]);

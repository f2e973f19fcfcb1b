// The table rows that several screens share: the army, fleet and province rows
// of the reports, the fleet panel, the army picker and the move prompt.
#pragma once
#include <cstdint>
#include <string_view>

constexpr uint16_t kNoCargoText = 0x139E;  // inline text

// wide: the form of the move prompt and the army picker (training rating
// instead of the location).
void draw_army_row(int slot, int y, bool wide);
void draw_fleet_row(int slot, int y);
void draw_province_row(int province_index, int y);
// The value in decimal, ending at column right_x.
void draw_number_right(uint32_t value, int right_x, int y);
void draw_text_right(std::string_view text, int right_x, int y);

// Index of mood_words: (revolt_margin + loyalty - unrest) / 25, kept to 0..3.
int province_mood(int province_index);
// Index of rating_words for a training of 0..99: training / 25.
int training_rating(uint8_t training);

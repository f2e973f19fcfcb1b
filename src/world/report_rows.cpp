/*
 * Draws the shared table rows from the record views. Numbers and numerals are right-aligned by
 * subtracting their text width from a right edge, and words are picked by index from tables of u16
 * text offsets.
 */
#include "world/report_rows.h"

#include <algorithm>
#include <string>

#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/text.h"
#include "world/campaign_state.h"

void draw_text_right(std::string_view text, int right_x, int y) {
  draw_text(text, right_x - static_cast<int>(text_width(text)), y);
}

namespace {

// The word of a table of text offsets.
std::string_view word(uint16_t table, int index) { return ds_string_at(static_cast<uint16_t>(table + 2 * index)); }

}  // namespace

int province_mood(int province_index) {
  Province p(province_index);
  // Summed as ints and cut to 16 bits; e.g. margin 30, loyalty 40 and unrest 10 give 60 / 25 = 2,
  // and a negative sum gives 0.
  int sum = static_cast<int16_t>(p.revolt_margin() + p.loyalty() - p.unrest());
  return std::clamp(sum / 25, 0, 3);
}

// Multiplying by 41 and shifting by 10 gives training / 25 for 0..99: 60 gives 2460 >> 10 = 2, and
// 99 gives 3.
int training_rating(uint8_t training) { return (training * 41) >> 10; }

void draw_number_right(uint32_t value, int right_x, int y) { draw_text_right(std::to_string(value), right_x, y); }

void draw_army_row(int slot, int y, bool wide) {
  Army a(slot);
  text_colour = 0;
  // The numeral ends at this edge and the name starts at it, so the two meet with no gap.
  int edge = wide ? 35 : 25;
  draw_text_right(roman_numeral(a.number()), edge, y);
  draw_text(ds_text(a.name_offset()), edge, y);
  draw_text(word(kArmyKindWords, a.type()), 77, y);
  draw_number_right(static_cast<uint16_t>(a.troops_a()), 144, y);
  draw_number_right(static_cast<uint16_t>(a.troops_b()), 188, y);
  // The fifth column holds the training rating in the wide form, otherwise the fleet carrying the
  // army, otherwise its position.
  std::string_view where;
  if (wide) where = word(kRatingWords, training_rating(a.training()));
  else if (a.fleet() != kNone) where = word(kFleetNames, a.fleet());
  else where = name_string(a.position());
  draw_text_middle(where, 236, y);
  draw_text_middle(word(kOrderStateWords, a.turn_state()), 292, y);
}

void draw_fleet_row(int slot, int y) {
  Fleet f(slot);
  text_colour = 0;
  draw_text(word(kFleetNames, slot), 25, y);
  const int right[3] = {104, 162, 216};
  for (int t = 0; t < 3; ++t) draw_number_right(f.ships(t), right[t], y);
  draw_text_middle(f.cargo() != kNone ? roman_numeral(Army(f.cargo()).number()) : ds_text(kNoCargoText), 256, y);
  draw_text_middle(word(kOrderStateWords, f.status()), 295, y);
}

void draw_province_row(int province_index, int y) {
  Province p(province_index);
  draw_text(name_string(province_index), 30, y);
  draw_text(word(kStatusWords, p.status()), 96, y);
  draw_text(word(kMoodWords, province_mood(province_index)), 142, y);
  draw_number_right(static_cast<uint16_t>(p.population()), 226, y);
  draw_number_right(p.tax_income(), 281, y);
}

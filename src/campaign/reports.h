// The army report, the province report and the table rows they share with the
// fleet panel and the army picker.
#pragma once
#include <cstdint>

constexpr uint16_t kArmyReportTitle = 0x1F70;        // inline text
constexpr uint16_t kArmyReportHeadings = 0x1ECC;     // inline text, one line
constexpr uint16_t kProvinceReportTitle = 0x56EF;    // inline text
constexpr uint16_t kProvinceReportColumns = 0x57A2;  // {u16 text, i16 x}[4]
constexpr int kProvinceReportColumnCount = 4;
constexpr uint16_t kProvinceReportOrder = 0x5718;    // u8[27]
constexpr uint16_t kNoCargoText = 0x139E;            // inline text
constexpr int kProvinceReportPageRows = 14;

void show_army_report();
void show_province_report();
// wide: the form of the move prompt and the army picker (training rating
// instead of the location).
void draw_army_row(int slot, int y, bool wide);
void draw_fleet_row(int slot, int y);
void draw_province_row(int province_index, int y);
// The value in decimal, ending at column right_x.
void draw_number_right(uint32_t value, int right_x, int y);

// Index of mood_words: (revolt_margin + loyalty - unrest) / 25, kept to 0..3.
int province_mood(int province_index);
// Index of rating_words for a training of 0..99: training / 25.
int training_rating(uint8_t training);

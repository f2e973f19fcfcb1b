// The army report and the province report.
#pragma once
#include <cstdint>

constexpr uint16_t kArmyReportTitle = 0x1F70;        // inline text
constexpr uint16_t kArmyReportHeadings = 0x1ECC;     // inline text, one line
constexpr uint16_t kProvinceReportTitle = 0x56EF;    // inline text
constexpr uint16_t kProvinceReportColumns = 0x57A2;  // {u16 text, i16 x}[4]
constexpr int kProvinceReportColumnCount = 4;
constexpr uint16_t kProvinceReportOrder = 0x5718;    // u8[27]
constexpr int kProvinceReportPageRows = 14;

void show_army_report();
void show_province_report();

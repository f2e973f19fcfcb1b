// The notice that announces a raider horde standing in a legion's or a
// fleet's way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// u16 offsets of the notice's fragments, in the order they are joined.
constexpr uint16_t kHordeReportOpening = 0x3D7A;
constexpr uint16_t kHordeReportBeforePlace = 0x3D7E;
constexpr uint16_t kHordeReportBeforeNumber = 0x3D82;
constexpr uint16_t kHordeReportAfterName = 0x3D88;
constexpr uint16_t kHordeReportInProvince = 0x3D8C;
constexpr uint16_t kHordeReportAtSea = 0x3D8E;
constexpr size_t kHordeReportLimit = 255;

// The notice's text: horde slot 0..13, map position, legion number (0 for a
// fleet) and the name of the legion or the fleet.
std::string horde_report_text(int horde_slot, int position, uint32_t number, std::string_view name);
// Shows it in a message box.
void report_horde(int horde_slot, int position, uint32_t number, std::string_view name);

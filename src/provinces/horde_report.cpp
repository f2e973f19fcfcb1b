/*
 * Builds the notice about a raider horde by joining text fragments with the horde's home, the map
 * position, the legion's numeral and the name. report_horde then shows that text in a message box.
 */
#include "provinces/horde_report.h"

#include "engine/message_box.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"

std::string horde_report_text(int horde_slot, int position, uint32_t number, std::string_view name) {
  MessageText m(kHordeReportLimit);
  m.add(ds_string_at(kHordeReportOpening));
  // A slot outside the horde range leaves out the home name instead of reading a horde record.
  if (is_horde_slot(horde_slot)) m.add(name_string(Horde(horde_slot).home()));
  m.add(ds_string_at(kHordeReportBeforePlace));
  m.add(name_string(position));
  m.add(ds_string_at(kHordeReportBeforeNumber));
  const std::string numeral(roman_numeral(number));
  // When roman_numeral yields nothing, the name follows the number fragment directly.
  if (!numeral.empty()) m.add(numeral);
  m.add(name);
  m.add(ds_string_at(kHordeReportAfterName));
  m.add(ds_string_at(is_province(position) ? kHordeReportInProvince : kHordeReportAtSea));
  return std::string(m.view());
}

void report_horde(int horde_slot, int position, uint32_t number, std::string_view name) {
  show_message_box(horde_report_text(horde_slot, position, number, name));
}

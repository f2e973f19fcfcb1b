// The notice about what stands at a map position that opens nothing: a
// province that is not Roman, or a sea position without a fleet to order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t kHordeNoticeBefore = 0x58E3;  // words before the horde's home
constexpr uint16_t kHordeNoticeAfter = 0x58F6;   // words after it
constexpr uint16_t kEnemyFleetNoticeAfter = 0x58FB;  // words after an enemy fleet's name
constexpr size_t kMapObjectNoticeLimit = 159;

// The notice's text for position 0..36.
std::string map_object_notice(int position);
// Shows it in a message box.
void show_map_object_info(int position);

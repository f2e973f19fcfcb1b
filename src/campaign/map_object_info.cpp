/*
 * Builds the notice for a map position: a horde standing there is named by its home, otherwise, at
 * sea, the first enemy fleet there is named, and the position's own name always ends the text.
 * Only the first match counts, through found and the break.
 */
#include "campaign/map_object_info.h"

#include "world/campaign_state.h"
#include "engine/message_box.h"
#include "engine/message_text.h"

namespace {

constexpr int kNoticeHordes = 11;  // hordes 0..10; the rest are fleet crews
constexpr int kFirstEnemyFleet = 3, kLastEnemyFleet = 5;

}  // namespace

std::string map_object_notice(int position) {
  MessageText notice(kMapObjectNoticeLimit);
  bool found = false;
  for (int h = 0; h < kNoticeHordes && !found; ++h) {
    Horde horde(h);
    if (horde.is_empty() || horde.position() != position) continue;
    notice.add(ds_text(kHordeNoticeBefore)).add(name_string(horde.home())).add(ds_text(kHordeNoticeAfter));
    found = true;
  }
  // Enemy fleets are looked for only at sea positions and only when no horde stands there.
  if (!found && position >= kFirstSeaPosition) {
    for (int k = kFirstEnemyFleet; k <= kLastEnemyFleet; ++k) {
      Fleet f(k);
      if (f.is_free() || f.position() != position) continue;
      notice.add(ds_string_at(static_cast<uint16_t>(kFleetNames + 2 * k))).add(ds_text(kEnemyFleetNoticeAfter));
      break;
    }
  }
  notice.add(name_string(position));
  return notice.str();
}

void show_map_object_info(int position) { show_message_box(map_object_notice(position)); }

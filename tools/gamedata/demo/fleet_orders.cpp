#include "gamedata/demo/fleet_orders.h"

#include "campaign/fleet_orders.h"

namespace gamedata {

void write_demo_fleet_order_texts(ImageBuilder& image) {
  // Each fills the room the image leaves it up to the next text.
  image.text(kFleetPickTitle, "PICK A FLEET");                        // 13 characters at most
  image.text(kFleetHasMovedText, "That fleet has sailed this year.");  // 33
  image.text(kNoFleetReadyText, "No fleet here can sail.");           // 37
}

}  // namespace gamedata

#include <SDL.h>

#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/events.h"
#include "engine/fonts.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "fuzz_demo_image.h"
#include "fuzz_input.h"
#include "fuzz_key_script.h"
#include "fuzz_targets.h"
#include "provinces/army_picker.h"
#include "provinces/battle_calls.h"
#include "provinces/legions.h"
#include "provinces/move_order.h"
#include "provinces/talks_scene.h"
#include "world/campaign_state.h"

int fuzz_legions(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  set_clock_source(&clock);
  load_demo_image();
  reset_screen_state();
  army_list_shown = 0;

  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  const int p = in.u8() % kProvinceCount;
  // Patches anywhere: the legion tables, the caps and prices, the records.
  patch_image(in, 7);
  // The records as a saved game may hold them, read straight.
  for (int a = 0; a < kLegionCount; ++a) {
    upgrade_refusal(a);
    kind_refusal(p, a % kLegionKinds);
  }

  // The menu under keys of the input (its items, the kinds, the pickers'
  // rows, Escape and the message boxes' key); its move order fights nothing.
  KeyScript keys(in.rest(), {'n', 'r', 'm', 'u', 'a', 'b', 'l', 'c', 'h', '1', '2', '3', 27, ' '});
  set_event_source(&keys);
  move_order_callouts.land_battle = [](int, int, int) { return (random_raw() & 1) != 0; };
  move_order_callouts.talks = [](int, int) { return (random_raw() & 1) != 0; };
  while (!quit_requested && !run_legion_menu(p)) {
  }
  quit_requested = 0;
  for (int a = 0; a < kLegionCount; ++a)
    if (!Army(a).is_free()) reinforce_army(a, Army(a).position() % kProvinceCount);

  reset_move_order_state();
  reset_talks_state();
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}

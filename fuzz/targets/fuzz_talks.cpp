/*
 * Runs the talks dialogue of one input-chosen province over the patched demo world, using a phrase
 * table and keys taken from the input. Before it, four entries of a second input table are printed
 * into the panel. Land battles started by the dialogue are settled by a coin flip from the seeded
 * random stream, so no battle is fought.
 */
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
#include "provinces/battle_calls.h"
#include "provinces/move_order.h"
#include "provinces/talks_dialogue.h"
#include "provinces/talks_panel.h"
#include "provinces/talks_scene.h"
#include "world/campaign_state.h"

int fuzz_talks(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  set_clock_source(&clock);
  load_demo_image();
  reset_screen_state();

  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  const int p = in.u8() % kProvinceCount;
  // Patches anywhere: the dialogue tables, the texts, the province and army.
  patch_image(in, 7);
  talks_resources.phrases = in.piece();
  const Bytes scout = in.piece();
  // Prints entries p, p+7, p+14 and p+21 of the scout table; for province 3 these are 3, 10, 17
  // and 24.
  for (uint32_t i = 0; i < 4; ++i) print_panel_text(phrase_entry(scout, i * 7 + p), 0);

  KeyScript keys(in.rest(), {'p', 'r', 't', 'f', 's', 'a', 'e', 'd', 'g', 'y', 'w', 'l', 27, ' '});
  set_event_source(&keys);
  move_order_callouts.land_battle = [](int, int, int) { return (random_raw() & 1) != 0; };
  run_talks_dialogue(0, p);

  reset_talks_state();
  reset_move_order_state();
  set_event_source(nullptr);
  quit_requested = 0;
  set_clock_source(nullptr);
  return 0;
}

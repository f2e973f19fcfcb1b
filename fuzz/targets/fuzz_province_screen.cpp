#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/clock.h"
#include "engine/colour_remap.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/events.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/random.h"
#include "fuzz_demo_image.h"
#include "fuzz_input.h"
#include "fuzz_key_script.h"
#include "fuzz_targets.h"
#include "gamedata/demo/map_picture.h"
#include "provinces/army_picker.h"
#include "provinces/battle_calls.h"
#include "provinces/fleets_and_taxes.h"
#include "provinces/move_order.h"
#include "provinces/province_screen.h"
#include "provinces/talks_scene.h"
#include "world/campaign_state.h"
#include "world/status_panels.h"
#include "world/strategic_map.h"

namespace {

// Enough keys for every item and its inner menus several times over; more only
// repeat the same screens and slow every input down.
constexpr size_t kMostKeys = 160;

// The screen ends on the map. With no map picture the fill of the Roman
// provinces would walk the whole page each input and find nothing new, so
// the demo's map stands decoded (through the demo image's colours) instead.
void put_demo_map() {
  static const Bytes decoded = [] {
    const gamedata::Picture map = gamedata::world_map_picture(gamedata::world_geometry());
    Bytes page(kPageSize, 0);
    for (int y = 0; y < std::min<int>(map.height, kScreenHeight); ++y)
      for (int x = 0; x < std::min<int>(map.width, kScreenWidth); ++x)
        page[static_cast<size_t>(y * kScreenWidth + x)] = colour_remap(map.colour_set, map.pixel(x, y));
    return page;
  }();
  std::memcpy(map_picture, decoded.data(), kPageSize);
  map_loaded = 1;
}

}  // namespace

int fuzz_province_screen(const uint8_t* data, size_t size) {
  static VirtualClock clock;
  set_clock_source(&clock);
  load_demo_image();
  put_demo_map();
  reset_screen_state();
  army_list_shown = 0;
  repeat_held = 0;

  FuzzInput in(data, size);
  seed_random(in.u16() | (static_cast<uint64_t>(in.u16()) << 16));
  const int p = in.u8() % kProvinceCount;
  // Patches anywhere: the menus and their labels, the panels' texts and word
  // tables, the ship types, the limits, the province, fleet and army records.
  patch_image(in, 7);
  // The panels' lines and the fleet item's refusal as a saved game's records
  // give them; the screen draws its own province's panel.
  rank_and_treasury_line();
  difficulty_line();
  for (int q = 0; q < kProvinceCount; ++q) {
    mood_title(q);
    province_block(q);
    fleet_item_refusal(q);
  }
  for (int a = 0; a < kPlayerFleetCount; ++a) draw_count_menu(a);
  const uint16_t x = in.u16(), y = in.u16();
  menu_hit_test(kQuantityMenu, static_cast<int16_t>(x), static_cast<int16_t>(y));

  // The screen under keys of the input: the items of both menus, the tax
  // rates, relief and games, the fleet and purchase box, the questions,
  // Escape and the message boxes' key. Its move order fights nothing.
  Bytes script = in.rest();
  script.resize(std::min(script.size(), kMostKeys));
  KeyScript keys(std::move(script), {'l', 'p', 't', 'u', 'f', 'r', 'b', 'g', 'e', 'c', 'm', 'h', 'd', 'k', '+', '-',
                                     '0', '1', '2', '3', '4', 'y', 'n', 27, ' '});
  set_event_source(&keys);
  move_order_callouts.land_battle = [](int, int, int) { return (random_raw() & 1) != 0; };
  move_order_callouts.talks = [](int, int) { return (random_raw() & 1) != 0; };
  run_province_screen(p);
  quit_requested = 0;

  reset_move_order_state();
  reset_talks_state();
  reset_map_state();
  set_event_source(nullptr);
  set_clock_source(nullptr);
  return 0;
}

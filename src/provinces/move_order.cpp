/*
 * Carries out a legion's move order. order_army_move marks the neighbouring provinces and waits
 * for a click or Escape. When the legion stands in a province, it also marks each neighbour that
 * holds an empty player fleet. A click on a marked fleet loads the men that fit. A click on a
 * neighbouring province fights its hordes, negotiates if it is not Roman, and then moves the
 * legion in. Helpers compute a fleet's room, the split of men aboard and the prestige of a
 * conquest.
 */
#include "provinces/move_order.h"

#include <algorithm>
#include <array>

#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "music/music.h"
#include "provinces/army_picker.h"
#include "provinces/battle_calls.h"
#include "provinces/horde_report.h"
#include "provinces/order_prompt.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"
#include "world/report_rows.h"
#include "world/strategic_map.h"

namespace {

constexpr int kRaiderHordes = 11;  // slots 11..13 crew the enemy fleets
constexpr uint8_t kMoved = 1;
constexpr int kProvince2 = 2;

// Frame 3 of the start-up bank a few pixels up and left of the anchor: a
// fleet there can be boarded.
void draw_boarding_marker(int position) {
  // Nothing is drawn when the start-up bank lacks the frame or the frame has no pixels.
  if (kIconMoveMarker >= init_sprites.frame_count()) return;
  const SpriteFrame& f = init_sprites.frames[kIconMoveMarker];
  if (!f.pixels || f.height == 0) return;
  // Each anchor holds two 16-bit coordinates, four bytes per position.
  const uint16_t at = static_cast<uint16_t>(kMapAnchors + 4 * position);
  draw_frame(f, ds_i16(at) - 3, ds_i16(static_cast<uint16_t>(at + 2)) - 4);
}

// The first player fleet at the position that is in service and empty.
uint8_t empty_fleet_at(int position) {
  // Only the player's fleet slots are searched. An in-service fleet whose cargo is kNone carries
  // no legion.
  for (int f = 0; f < kPlayerFleetCount; ++f) {
    Fleet fl(f);
    if (fl.position() == position && !fl.is_free() && fl.cargo() == kNone) return static_cast<uint8_t>(f);
  }
  return kNone;
}

enum class Click { kDone, kIgnored };

// When some men must stay behind, the player is asked first; declining changes nothing and returns
// kIgnored. The men left behind rejoin the population of the position the army leaves, up to its
// maximum. The fleet then records the army as its cargo.
Click board_fleet(int a, int target, int fleet_slot) {
  Army army(a);
  Fleet fl(fleet_slot);
  const BoardingSplit s = split_for_boarding(static_cast<uint16_t>(army.troops_a()),
                                             static_cast<uint16_t>(army.troops_b()), fleet_room(fleet_slot));
  if (s.stay > 0) {
    MessageText question(kBoardingQuestionLimit);
    question.add_decimal(s.stay).add(ds_text(kBoardingStayQuestion));
    if (!ask_yes_no(question.view())) return Click::kIgnored;
  }
  army.set_troops_b(static_cast<int16_t>(s.troops_b));
  army.set_troops_a(static_cast<int16_t>(s.troops_a));
  if (const uint32_t ships = fl.total_ships(); ships != 0)
    fl.set_men_per_ship(static_cast<uint8_t>(static_cast<uint16_t>(s.troops_a + 4 * s.troops_b) / ships));
  Province home(army.position());
  if (is_province(army.position()) && home.population() < home.population_max()) {
    const int32_t grown = std::min<int32_t>(int32_t{home.population()} + static_cast<int32_t>(s.stay),
                                            home.population_max());
    home.set_population(static_cast<int16_t>(grown));
  }
  fl.set_cargo(static_cast<uint8_t>(a));
  army.set_fleet(static_cast<uint8_t>(fleet_slot));
  army.set_turn_state(kMoved);
  army.set_position(static_cast<uint8_t>(target));
  return Click::kDone;
}

// Fights every horde in the province; false when any battle was lost.
bool clear_hordes(int a, int q) {
  bool won = true;
  for (int h = 0; h < kRaiderHordes; ++h) {
    Horde horde(h);
    if (horde.is_empty() || horde.position() != q) continue;
    // A legion the last battle destroyed meets nobody else.
    if (Army(a).is_free()) break;
    Army army(a);
    report_horde(h, q, army.number(), ds_text(army.name_offset()));
    // A win marks the horde dead. A loss still lets the later hordes be fought, unless the legion
    // is gone.
    if (call_land_battle(q, a, h))
      horde.set_alive(0);
    else
      won = false;
  }
  return won;
}

// The legion is marked as moved before any battle, so a failed attack still uses its turn. It
// changes position only after every horde is beaten and, for a province that is not Roman, the
// talks succeed. A successful talk also earns the conquest prestige.
void enter_province(int a, int q) {
  Army army(a);
  army.set_turn_state(kMoved);
  stop_music();
  if (!clear_hordes(a, q)) return;
  if (!Province(q).is_roman()) {
    if (!call_talks(a, q)) return;
    add_prestige(conquest_prestige(q));
  }
  const uint8_t from = army.position();
  army.set_position(static_cast<uint8_t>(q));
  // Coming ashore from a sea position frees the fleet that carried the legion.
  if (from >= kFirstSeaPosition) {
    // A damaged fleet link must not write into some other record.
    if (is_fleet_slot(army.fleet())) Fleet(army.fleet()).set_cargo(kNone);
    army.set_fleet(kNone);
  }
}

// One press at the cursor: the first neighbour entry that is the position
// clicked carries the order out.
Click handle_click(int a, int p, const std::array<uint8_t, kNeighbourSlots>& boardable) {
  // A click on the army's own position ends the order without a move. Anywhere not on the
  // neighbour list is ignored.
  const uint8_t q = map_position_at(cursor_x, static_cast<uint32_t>(cursor_y));
  if (q == kMapNothing) return Click::kIgnored;
  for (int i = 0; i < kNeighbourSlots; ++i) {
    if (neighbour(p, i) != q) continue;
    // If the boarding question is declined, a province target is entered on foot instead.
    if (boardable[i] != kNone && board_fleet(a, q, boardable[i]) == Click::kDone) return Click::kDone;
    if (is_province(q)) {
      enter_province(a, q);
      return Click::kDone;
    }
  }
  return q == p ? Click::kDone : Click::kIgnored;
}

// Waits until a click is handled, Escape (key 27) is typed or a quit is requested. Other keys and
// ignored clicks keep it waiting.
void take_clicks(int a, int p, const std::array<uint8_t, kNeighbourSlots>& boardable) {
  while (!quit_requested) {
    const OrderInput in = await_order_input();
    if (in.pressed) {
      if (handle_click(a, p, boardable) == Click::kDone) return;
    } else if (in.key == 27) {
      return;
    }
  }
}

}  // namespace

// Province 2 gives 30, the other provinces 0..5 give 15, and every other index gives 5.
int conquest_prestige(int province_index) {
  if (province_index == kProvince2) return 30;
  if (province_index >= 0 && province_index <= 5) return 15;
  return 5;
}

uint32_t fleet_room(int fleet_slot) {
  Fleet f(fleet_slot);
  uint32_t room = 0;
  // The room is the ships of each type times that type's capacity byte, summed and capped at
  // kMaxFleetRoom.
  for (int t = 0; t < 3; ++t) room += uint32_t{f.ships(t)} * ds_u8(static_cast<uint16_t>(kShipCapacity + t));
  return std::min(room, kMaxFleetRoom);
}

// Kind-b men take kPlacesPerTroopB places each and board first; kind-a men fill the room that is
// left. With 100 a, 30 b and room 150, b uses 120 places, so 30 a board and 70 stay. If the places
// of b reach the room, no kind-a man boards: 50 b in room 150 puts 37 b aboard.
BoardingSplit split_for_boarding(uint16_t troops_a, uint16_t troops_b, uint32_t room) {
  BoardingSplit s;
  const uint32_t b_places = static_cast<uint16_t>(troops_b * kPlacesPerTroopB);
  if (b_places < room) {
    s.troops_b = troops_b;
    room -= b_places;
    s.troops_a = std::min<uint32_t>(troops_a, room);
    s.stay = troops_a - s.troops_a;
  } else {
    s.troops_b = room / kPlacesPerTroopB;
    s.stay = (troops_b - s.troops_b) + uint32_t{troops_a};
  }
  return s;
}

void draw_move_prompt(int a) {
  draw_order_prompt(kArmyPanelTitle, 115, [a](int y) { draw_army_row(a, y, true); });
}

// An army index outside 0..11 returns at once.
void order_army_move(int a) {
  if (a < 0 || a >= kLegionCount) return;
  const int p = Army(a).position();
  std::array<uint8_t, kNeighbourSlots> boardable;
  boardable.fill(kNone);
  for (int i = 0; i < kNeighbourSlots; ++i) {
    const uint8_t n = neighbour(p, i);
    if (is_province(n)) draw_map_icon(kIconMoveMarker, n);
    // Boarding is offered only from a province; from a sea position only the province markers are
    // drawn.
    if (!is_province(p)) continue;
    boardable[i] = empty_fleet_at(n);
    if (boardable[i] != kNone) draw_boarding_marker(n);
  }
  take_clicks(a, p, boardable);
  draw_strategic_map();
}

void reset_move_order_state() { move_order_callouts = {}; }

/*
 * Turns battle units into pictures. choose_unit_animation picks a unit's sequence from its
 * requested animation. add_unit_sprite appends one sprite per unit to battle.sprites, with a sort
 * key packed from the unit's cell. compose_battle_frame sorts that list, draws it over a copy of
 * the background, and shows the result. battle_screen_x and battle_screen_y map grid cells onto
 * the isometric screen, and draw_unit_info_panel writes the text panel for the pause. sprite_count
 * is reset before each list is built, as build_start_sprite_list does.
 */
#include "battles/land_battle_drawing.h"

#include <cstring>
#include <string>

#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/text.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"

namespace {

constexpr size_t kPanelTextLimit = 159;

uint16_t sequence_first_sprite(int sequence) {
  return ds_u16(static_cast<uint16_t>(kSequenceFirstSprite + 2 * sequence));
}
uint16_t frame_map(int sequence) { return ds_u16(static_cast<uint16_t>(kFrameMaps + 2 * sequence)); }
uint16_t frame_offsets(int sequence) { return ds_u16(static_cast<uint16_t>(kFrameOffsets + 2 * sequence)); }

// The set whose range holds the sprite number: the first of sets 0..5 that
// starts at or below it, else set 6.
int sprite_set_of(uint16_t sprite) {
  // Sets are tried in order, and the first whose start is not above the sprite is taken. This
  // gives the right set only when the set starts descend.
  for (int k = 0; k < kBattleSpriteSetCount - 1; ++k)
    if (ds_u16(static_cast<uint16_t>(kBattleSpriteSets + kBattleSpriteSetSize * k)) <= sprite) return k;
  return kBattleSpriteSetCount - 1;
}

}  // namespace

// One cell in x moves 8 pixels right and 4 down; one cell in y moves 8 left and 4 down. Cell (10,
// 10) lands at (164, 2).
int battle_screen_x(int x, int y) { return (x - y) * 8 + 164; }
int battle_screen_y(int x, int y) { return (x + y) * 4 - 78; }

void choose_unit_animation(int unit) {
  BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  // The low four bits hold the animation. For a turn, bits 4 and 5 give the facing that picks the
  // sequence.
  int anim = u.anim & 15;
  bool turn = anim == kAnimTurn;
  int facing = turn ? (u.anim >> 4) & 3 : u.facing;
  // The table holds 4 facings for each of 4 kinds for each animation, one byte each.
  u.sequence = ds_u8(static_cast<uint16_t>(kSequenceTable + (anim * 4 + u.kind) * 4 + facing));
  if (turn && (u.facing == 1 || u.facing == 2)) u.sequence = static_cast<uint8_t>(u.sequence + 1);
  u.previous_anim = u.anim;
  // The queued animation is looked up from the current one, so animations chain from step to step.
  u.anim = ds_u8(static_cast<uint16_t>(kNextAnim + anim));
}

void add_unit_sprite(int unit, bool advance) {
  if (battle.sprite_count >= kMaxBattleSprites) return;
  BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  uint16_t map = frame_map(u.sequence);
  // A map whose first byte is 255 means the frame counter is itself the picture number; otherwise
  // the map translates the counter.
  uint8_t picture = ds_u8(map) == 255 ? u.frame_counter : ds_u8(static_cast<uint16_t>(map + u.frame_counter));
  uint16_t sprite = static_cast<uint16_t>(sequence_first_sprite(u.sequence) + picture);
  if (u.side == 1) sprite = static_cast<uint16_t>(sprite + kFoeSpriteOffset);
  BattleSprite& s = battle.sprites[static_cast<size_t>(battle.sprite_count++)];
  // y goes in the high byte and x in the low byte, so the signed sort orders sprites by y first.
  // compose_battle_frame unpacks both bytes as signed.
  s.key = static_cast<uint16_t>((static_cast<uint8_t>(u.y) << 8) | static_cast<uint16_t>(static_cast<int16_t>(u.x)));
  s.sprite = sprite;
  s.frame = u.frame_counter;
  s.sequence = u.sequence;
  if (!advance) return;
  u.frame_counter = static_cast<uint8_t>(u.frame_counter + 1);
  // A sequence of length 0 restarts at once, as one of length 1 does: its unit
  // shows frame 0 and acts in every step, rather than running its counter
  // round all 256 values first.
  if (u.frame_counter >= ds_u8(static_cast<uint16_t>(kSequenceLength + u.sequence))) u.frame_counter = 0;
}

void compose_battle_frame() {
  // Each frame starts from a fresh copy of the background, so nothing remains from the previous
  // frame.
  battle_compose = battle_background;
  // Stable insertion sort by the signed key: equal keys keep the unit order.
  for (int i = 1; i < battle.sprite_count; ++i) {
    BattleSprite s = battle.sprites[static_cast<size_t>(i)];
    int j = i - 1;
    while (j >= 0 && static_cast<int16_t>(battle.sprites[static_cast<size_t>(j)].key) > static_cast<int16_t>(s.key)) {
      battle.sprites[static_cast<size_t>(j + 1)] = battle.sprites[static_cast<size_t>(j)];
      --j;
    }
    battle.sprites[static_cast<size_t>(j + 1)] = s;
  }
  for (int i = 0; i < battle.sprite_count; ++i) {
    const BattleSprite& s = battle.sprites[static_cast<size_t>(i)];
    int set = sprite_set_of(s.sprite);
    int index = s.sprite - ds_u16(static_cast<uint16_t>(kBattleSpriteSets + kBattleSpriteSetSize * set));
    const SpriteBank& bank = battle_sprite_banks[static_cast<size_t>(set)];
    // Sprites that fall outside their set's bank are skipped without drawing.
    if (index < 0 || static_cast<size_t>(index) >= bank.frame_count()) continue;
    const SpriteFrame& frame = bank.frames[static_cast<size_t>(index)];
    int gx = static_cast<int8_t>(s.key & 0xFF), gy = static_cast<int8_t>(s.key >> 8);
    auto pair = static_cast<uint16_t>(frame_offsets(s.sequence) + 2 * s.frame);
    int ox = ds_i8(pair), oy = ds_i8(static_cast<uint16_t>(pair + 1));
    // The frame keeps to its data and to the page, as draw_frame does.
    draw_frame_on(battle_compose.data(), frame, battle_screen_x(gx, gy) + ox, battle_screen_y(gx, gy) + oy,
                  frame.width, frame.height);
  }
  std::memcpy(vga_screen, battle_compose.data(), kPageSize);
}

void draw_unit_info_panel(int unit) {
  const BattleUnit& u = battle.units[static_cast<size_t>(unit)];
  if (u.men == 0) return;
  // A unit with x < y is on the left of the screen, so its panel goes right. For example, (3, 10)
  // has screen x 108, and its panel goes at x 247.
  bool left_half = u.x < u.y;
  if (u.kind != kKindCommander) {
    int px = left_half ? 247 : 2;
    int h = current_font().height() + current_font().line_gap();
    draw_bevel_box(kPanelFill, px, 24, px + 70, 64, 1);
    text_colour = 15;
    MessageText line(kPanelTextLimit);
    line.add(roman_numeral(static_cast<uint32_t>(unit)));
    line.add(u.side == 0 ? ds_string_at(kPlayerUnitWordPtr) : ds_text(kFoeUnitWord));
    draw_text(line.view(), px + 5, 29);
    MessageText men(kPanelTextLimit);
    men.add(std::to_string(u.men)).add(ds_string_at(static_cast<uint16_t>(kUnitKindWords + 2 * u.kind)));
    draw_text(men.view(), px + 5, 29 + h);
    if (u.state == kStateRouted) {
      text_colour = 4;
      draw_text(ds_text(kRoutedWord), px + 5, 29 + 2 * h);
    } else {
      // Colour and rating word share the index morale / 25, so morale 60 uses entry 2.
      int m = u.morale / 25;
      text_colour = ds_u16(static_cast<uint16_t>(kRatingColours + 2 * m));
      draw_text(ds_string_at(static_cast<uint16_t>(kBattleRatingWords + 2 * m)), px + 5, 29 + 2 * h);
    }
    return;
  }
  MessageText text(kPanelTextLimit);
  if (u.side == 0) {
    General g(battle.battle_general);
    text.add(ds_text(g.name()))
        .add(ds_text(kCommanderMoraleText))
        .add(std::to_string(g.morale_radius()))
        .add(ds_text(kCommanderCommandText))
        .add(std::to_string(g.command_radius()));
  } else {
    text.add(ds_string_at(static_cast<uint16_t>(kUnitKindWords + 2 * kKindCommander)));
  }
  // The text is measured first so that the commander's box fits it. For a text of width w, the box
  // spans 303 - w to 317 on the right, or 2 to w + 16 on the left.
  Rect r = text_box_rect(text.view(), 0, 0, 0, 0);
  int w = r.x1 - r.x0, t = r.y1 - r.y0;
  Rect box = left_half ? Rect{static_cast<int16_t>(303 - w), 24, 317, static_cast<int16_t>(t + 38)}
                       : Rect{2, 24, static_cast<int16_t>(w + 16), static_cast<int16_t>(t + 38)};
  draw_bevel_box(kPanelFill, box, 1);
  text_colour = 15;
  draw_text_middle(text.view(), (box.x0 + box.x1) / 2, 31);
}

/*
 * Ends a land battle and writes its result back into the campaign. finish_land_battle counts the
 * survivors and takes each side's losses as its troops before the battle minus those survivors. It
 * then stores the survivors, applies the win or loss effects, shows the report and adds to the
 * campaign counters. write_back_foe then moves the foe's values into the province or the horde,
 * and the battle's resources are freed. Losses are computed before the stored troops are
 * overwritten, and write_back_foe runs after apply_win so that the horde's alive value it copies
 * is the zeroed one.
 */
#include "battles/land_battle_outcome.h"

#include <algorithm>
#include <string>

#include "battles/land_battle_state.h"
#include "battles/land_battle_tables.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/text.h"
#include "music/music.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"

namespace {

constexpr size_t kTitleLimit = 39;
constexpr size_t kReportLimit = 699;
constexpr int kPlayerColumnEnd = 120, kFoeColumn = 196;

// Natives are the battles fought without a horde. Going by the foe's id
// instead would take a horde met in its own home province for the natives: a
// beaten horde would live on and the province would take its troops.
bool fought_natives() { return battle.horde_slot == kNone; }

// On a win the horde is marked dead, and training rises by 5 capped at 99 (97 gives 99, 50 gives
// 55). Against natives, the province's population becomes the foe's surviving men, capped at its
// maximum. Each neighbouring province's revolt margin rises by 25 capped at 100 (80 gives 100).
void apply_win(Army& army, const BattleSurvivors& s) {
  battle.foe_alive = 0;
  army.set_training(static_cast<uint8_t>(std::min<int>(army.training(), 94) + 5));
  if (fought_natives()) {
    Province p(battle.province);
    auto men = static_cast<uint16_t>(s.foe_b + s.foe_a);
    p.set_population(static_cast<int16_t>(std::min(men, static_cast<uint16_t>(p.population_max()))));
  }
  for (int k = 0; k < kNeighbourSlots; ++k) {
    uint8_t n = neighbour(battle.province, k);
    if (!is_province(n)) continue;
    Province q(n);
    q.set_revolt_margin(static_cast<int8_t>(std::min<int>(q.revolt_margin(), 75) + 25));
  }
}

// A loss with any player men left costs 5 training, floored at 0, and keeps the army. A loss with
// no men left disbands it: the general is freed unless killed, and both the position and any fleet
// link are cleared.
void apply_loss(Army& army, const BattleSurvivors& s) {
  if (s.player_a != 0 || s.player_b != 0) {
    army.set_training(static_cast<uint8_t>(std::max(army.training() - 5, 0)));
    return;
  }
  army.set_type(kNone);
  if (is_general(army.general()) && General(army.general()).status() != kGeneralKilled)
    General(army.general()).set_status(kGeneralFree);
  army.set_position(kNone);
  if (army.fleet() != kNone) {
    // Only a real fleet slot has cargo to clear.
    if (is_fleet_slot(army.fleet())) Fleet(army.fleet()).set_cargo(kNone);
    army.set_fleet(kNone);
  }
}

// Uses the same offset formula as tactic_record: 50 bytes per formation and one record per tactic.
std::string_view tactic_name(int formation, int tactic) {
  return ds_string_at(static_cast<uint16_t>(kTacticRecords + 50 * formation + kTacticRecordSize * tactic));
}

// Foe ids index a table of 2-byte entries.
std::string_view foe_name() { return ds_string_at(static_cast<uint16_t>(kFoeNames + 2 * static_cast<uint16_t>(battle.battle_foe_id))); }

// Empty when the foe id is not a map position, so that piece of the report is left out.
std::string_view position_name() {
  return is_map_position(battle.battle_foe_id) ? name_string(battle.battle_foe_id) : std::string_view{};
}

// Alternates fixed report pieces with battle values. The title and position appear twice, and the
// outcome picks only the opening and closing strings.
std::string report_text(bool won, std::string_view title) {
  MessageText r(kReportLimit);
  r.add(ds_string_at(won ? kWinOpeningPtr : kLossOpeningPtr))
      .add(ds_text(kReportTexts[0]))
      .add(title)
      .add(ds_text(kReportTexts[1]))
      .add(position_name())
      .add(ds_text(kReportTexts[2]))
      .add(foe_name())
      .add(ds_text(kReportTexts[3]))
      .add(tactic_name(battle.foe_formation, battle.foe_tactic))
      .add(ds_text(kReportTexts[4]))
      .add(tactic_name(battle.player_formation, battle.player_tactic))
      .add(ds_text(kReportTexts[5]))
      .add(ds_text(General(battle.battle_general).name()))
      .add(ds_text(kReportTexts[6]))
      .add(ds_string_at(won ? kWinClosingPtr : kLossClosingPtr))
      .add(title)
      .add(ds_text(kReportTexts[7]))
      .add(position_name())
      .add(ds_text(kReportTexts[8]));
  return std::string(r.view());
}

std::string decimal(int v) { return std::string(MessageText(11).add(std::to_string(v)).view()); }

// Right-aligns by starting the text its own width before x_end.
void draw_number_ending_at(int v, int x_end, int y) {
  std::string t = decimal(v);
  draw_text(t, x_end - static_cast<int>(text_width(t)), y);
}

// The box is at least as wide as the loss closing text and sits around column 159, with a 7-pixel
// bevel margin. Player figures end at one column and foe figures start at another.
void show_report(bool won, int player_loss, int foe_loss, const BattleSurvivors& s, std::string_view title) {
  std::string report = report_text(won, title);
  const auto min_width = static_cast<int32_t>(text_width(ds_string_at(kLossClosingPtr)));
  Rect r = text_box_rect(report, min_width, 0, 159, kReportMiddleRow);
  play_music(ds_u8(kBattleSongs));
  draw_bevel_box(kPanelFill, r.x0 - 7, r.y0 - 7, r.x1 + 7, r.y1 + 7, 1);
  text_colour = 0;
  draw_text_middle(report, (r.x0 + r.x1) / 2, r.y0);
  draw_number_ending_at(player_loss, kPlayerColumnEnd, kReportLossRow);
  draw_text(decimal(foe_loss), kFoeColumn, kReportLossRow);
  draw_number_ending_at(s.player_a + s.player_b, kPlayerColumnEnd, kReportSurvivorRow);
  draw_text(decimal(s.foe_b + s.foe_a), kFoeColumn, kReportSurvivorRow);
}

}  // namespace

// Unit 0 is skipped and commanders never count. Foe kinds other than second and first count as
// kind1. Routed player units still add their men, but only a unit that is still fighting makes it
// a win.
BattleSurvivors count_survivors() {
  BattleSurvivors s;
  for (int i = 1; i < battle.unit_count; ++i) {
    const BattleUnit& u = battle.units[static_cast<size_t>(i)];
    if (u.men == 0 || u.kind == kKindCommander) continue;
    if (u.side == 1) {
      (u.kind == kKindSecond ? s.foe_b : u.kind == kKindFirst ? s.foe_a : s.foe_kind1) += u.men;
    } else {
      (u.kind == kKindSecond ? s.player_b : s.player_a) += u.men;
      if (is_fighting_unit(u)) s.player_won = true;
    }
  }
  return s;
}

bool finish_land_battle() {
  stop_music();
  BattleSurvivors s = count_survivors();
  Army army(battle.army_slot);
  // Taken before set_troops below overwrites the pre-battle counts.
  auto player_loss = static_cast<int16_t>(army.troops_a() + army.troops_b() - (s.player_a + s.player_b));
  army.set_troops_b(static_cast<int16_t>(s.player_b));
  army.set_troops_a(static_cast<int16_t>(s.player_a));
  // Likewise computed before the battle's foe fields are overwritten with the survivors.
  auto foe_loss = static_cast<int16_t>(battle.foe_kind1_men + battle.foe_troops_b + battle.foe_troops_a -
                                       (s.foe_kind1 + s.foe_b + s.foe_a));
  battle.foe_kind1_men = static_cast<uint8_t>(s.foe_kind1);
  battle.foe_troops_b = static_cast<int16_t>(s.foe_b);
  battle.foe_troops_a = static_cast<int16_t>(s.foe_a);
  if (s.player_won) apply_win(army, s);
  else apply_loss(army, s);

  MessageText title(kTitleLimit);
  title.add(roman_numeral(army.number())).add(ds_text(army.name_offset()));
  if (s.player_won) ds_set_u16(kLandBattlesWon, static_cast<uint16_t>(ds_u16(kLandBattlesWon) + 1));
  show_report(s.player_won, player_loss, foe_loss, s, title.view());
  ds_set_u32(kMenLost, ds_u32(kMenLost) + static_cast<uint32_t>(static_cast<int32_t>(player_loss)));
  ds_set_u32(kEnemyMenKilled, ds_u32(kEnemyMenKilled) + static_cast<uint32_t>(static_cast<int32_t>(foe_loss)));
  wait_for_key_or_button();
  // The replacement general is named only after the report has been dismissed.
  if (General(battle.battle_general).status() == kGeneralKilled && !army.is_free()) appoint_general(battle.army_slot);
  write_back_foe(s.player_won);
  stop_music();
  free_battle_resources();
  return s.player_won;
}

// After a win against natives nothing is written: apply_win has already set the population. After
// a loss the province keeps the natives' surviving troops. A horde gets back its home, its troops
// and foe_alive, which is 0 after a win.
void write_back_foe(bool player_won) {
  if (fought_natives()) {
    if (player_won) return;
    Province p(battle.province);
    p.set_troops_b(battle.foe_troops_b);
    p.set_kind1_troops(battle.foe_kind1_men);
    p.set_troops_a(battle.foe_troops_a);
    return;
  }
  if (!is_horde_slot(battle.horde_slot)) return;
  Horde h(battle.horde_slot);
  h.set_home(static_cast<uint16_t>(battle.battle_foe_id));
  h.set_troops_b(battle.foe_troops_b);
  h.set_troops_a(battle.foe_troops_a);
  h.set_alive(battle.foe_alive);
  h.set_kind1_troops(battle.foe_kind1_men);
}

// Only the sprite banks and the tactics member are released; the background buffers stay filled.
void free_battle_resources() {
  for (SpriteBank& bank : battle_sprite_banks) free_sprite_bank(bank);
  tactics_data.reset();
}

/*
 * Runs an army's talks with a province: a revolted province goes straight to a land battle, and
 * any other is shown a talks screen and then handed to the dialogue. negotiate_with_province calls
 * the steps in a set order. compose_scene draws into the back buffer and loads the phrase table
 * and sprite banks into talks_resources, scout_report prints to the panel, and reveal_leader
 * copies the leader to the screen. Only then is the archive closed. The dialogue gets no archive,
 * so whatever it needs from MNEGO must already sit in talks_resources, which reset_talks_state
 * empties once the dialogue returns.
 */
#include "provinces/talks_scene.h"

#include <algorithm>
#include <string>

#include "battles/land_battle.h"
#include "engine/archive.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/text.h"
#include "provinces/battle_calls.h"
#include "provinces/page_blocks.h"
#include "provinces/province_changes.h"
#include "provinces/scene_header.h"
#include "provinces/talks_dialogue.h"
#include "provinces/talks_panel.h"
#include "provinces/talks_tables.h"
#include "world/campaign_state.h"
#include "engine/message_text.h"

TalksResources talks_resources;

namespace {

// Top-left of the leader picture; reveal_leader's copy starts at this same point, so the two must
// change together.
constexpr int kLeaderX = 8, kLeaderY = 79;

// The rows under the strip: blank in colour 116.
void blank_lower_screen() { fill_rows(kSceneFillColour, 0, 65, kScreenWidth - 1, std::min<int>(clip_bottom, 199)); }

// A revolted province is fought for at once, without talks.
bool fight_revolt(int a, int p) {
  Army army(a);
  MessageText m(kRevoltMessageLimit);
  m.add(roman_numeral(army.number()))
      .add(ds_text(army.name_offset()))
      .add(ds_string_at(kRevoltBeforeName))
      .add(name_string(p))
      .add(ds_string_at(kRevoltAfterName));
  show_message_box(m.view());
  // A lost battle returns false and leaves the province as it was; only a win conquers it.
  if (!call_land_battle(p, a, kProvinceTroopsFoe)) return false;
  conquer_province(p);
  return true;
}

void compose_scene(const Archive& archive, int p) {
  draw_target = back_buffer;
  blank_lower_screen();
  draw_scene_header(p);
  // Set again after the header, so the scenery copy and the leader picture land in the back buffer
  // whatever target the header left.
  draw_target = back_buffer;
  // A window onto the scenery, behind the leader.
  copy_block(back_buffer, back_buffer, 159, 0, 254, 65, 9, 80);
  // The leader goes only into the back buffer, and the screen rows below the strip are blanked
  // further down, so it stays off the screen until reveal_leader copies it.
  draw_archive_picture_at(archive, std::string("leader") + province_letter(p) + ".vtp", kLeaderX, kLeaderY);

  TalksResources& r = talks_resources;
  // A missing phrase member leaves an empty table instead of failing the scene.
  r.phrases = read_archive_member(archive, std::string("text") + province_letter(p) + ".lzw").value_or(Bytes{});
  if (p == kRomanceProvince) {
    load_sprite_bank(r.love1, archive, "love1");
    load_sprite_bank(r.love2, archive, "love2");
  }
  load_sprite_bank(r.tab, archive, "tab");

  draw_target = vga_screen;
  copy_block(back_buffer, vga_screen, 0, 0, kScreenWidth - 1, 64);
  blank_lower_screen();
  draw_scene_separator();
  text_colour = 0;
  draw_text_middle(name_string(p), 160, 65);
  fill_rows(kPanelFill, 117, 82, 307, std::min<int>(clip_bottom, 192));
  // Bounded by frame_count, so a tab bank with fewer than four frames draws only what it has.
  for (unsigned k = 0; k < 4 && k < r.tab.frame_count(); ++k) draw_frame(r.tab.frames[k], 113, 79);
  panel_text_y = kPanelFirstLine;
}

uint16_t word_at(uint16_t table, int32_t index) { return ds_u16(static_cast<uint16_t>(table + 2 * index)); }

void scout_report(const Archive& archive, int p) {
  const MaybeBytes scout = read_archive_member(archive, "scout.lzw");
  // With no scout member the whole report is skipped, the continue prompt included.
  if (!scout) return;
  const std::string_view entry = phrase_entry(*scout, static_cast<uint32_t>(p)).substr(0, kScoutEntryLimit);
  print_panel_text(entry, 0);
  print_panel_text(ds_text(kNoticeText), 0);
  print_panel_text(scout_first_sentence(p), 0);
  await_continue_prompt();
  print_panel_text(ds_text(kNoticeText), 0);
  print_panel_text(scout_second_sentence(p), 0);
}

// The leader and the scenery window come into view, with a shadow.
void reveal_leader() {
  copy_block(back_buffer, vga_screen, 8, 79, 103, 144);
  draw_target = vga_screen;
  const int last = std::min<int>(clip_bottom, 199);
  // The shadow is a black column right of the picture and a black row under it, then a grey line
  // one pixel further out. Each is cut at the clip bottom (at most 199), and a row is drawn only
  // when it lies inside it.
  fill_rows(0, 104, 80, 104, std::min(last, 145));
  if (145 <= last) fill_rows(0, 9, 145, 104, 145);
  fill_rows(kGreyLine, 105, 81, 105, std::min(last, 146));
  if (146 <= last) fill_rows(kGreyLine, 10, 146, 105, 146);
}

}  // namespace

std::string scout_first_sentence(int p) {
  Province province(p);
  // Summed in 32 bits so 3 * troops_b cannot overflow; e.g. troops_a 2000 and troops_b 1000 give
  // 5000 / 2500 = 2.
  const int32_t strength = (int32_t{province.troops_a()} + 3 * int32_t{province.troops_b()}) / 2500;
  MessageText m(kScoutSentenceLimit);
  // Each word comes from a four-entry table: treasure / 40 capped at 3 (treasure 100 picks entry
  // 2), strength capped at 3, and troop_training / 25 (training 60 picks entry 2).
  m.add(ds_text(kScoutOpening))
      .add(name_string(p))
      .add(ds_text(kScoutBeforeTreasure))
      .add(ds_text(word_at(kScoutTreasureWords, std::min(province.treasure() / 40, 3))))
      .add(ds_text(kScoutBeforeStrength))
      .add(ds_text(word_at(kScoutStrengthWords, std::min(strength, 3))))
      .add(ds_text(kScoutBeforeTraining))
      .add(ds_text(word_at(kScoutTrainingWords, province.troop_training() / 25)));
  return std::string(m.view());
}

std::string scout_second_sentence(int p) {
  MessageText m(kScoutSentenceLimit);
  m.add(ds_text(word_at(kFoeNames, p)))
      .add(ds_text(kScoutFoeAfterName))
      .add(name_string(p))
      .add(ds_text(kScoutClosing));
  return std::string(m.view());
}

bool negotiate_with_province(int a, int p) {
  // An army outside legion slots 0..11 or a bad province index ends the talks before anything is
  // drawn.
  if (a < 0 || a >= kLegionCount || !is_province(p)) return false;
  present_until_released();
  if (Province(p).revolted() != 0) return fight_revolt(a, p);

  Archive archive;
  if (!open_archive(archive, "MNEGO")) return false;
  compose_scene(archive, p);
  scout_report(archive, p);
  reveal_leader();
  // Closed before the dialogue; from here on only talks_resources holds what was loaded.
  close_archive(archive);

  const bool result = run_talks_dialogue(a, p);
  reset_talks_state();
  if (result) disband_enemy_fleets(p);
  return result;
}

void reset_talks_state() {
  TalksResources& r = talks_resources;
  r.phrases.clear();
  r.phrases.shrink_to_fit();
  free_sprite_bank(r.tab);
  free_sprite_bank(r.love1);
  free_sprite_bank(r.love2);
  reset_talks_panel_state();
}

/*
 * Runs the reply loop of the talks with a province's leader. Each state's phrase is spoken, its
 * three option codes become the reply menu, and the chosen reply ends the talk, starts a battle,
 * makes an offer or looks up the next state in the transition row set by dialogue_start. An
 * alliance writes the province's tax rate and status. Province 2 can also branch into its romance
 * endings, and after an alliance it goes on in a later talk state.
 */
#include "provinces/talks_dialogue.h"

#include <algorithm>

#include "battles/land_battle.h"
#include "engine/boxes.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/sprites.h"
#include "music/music.h"
#include "provinces/battle_calls.h"
#include "provinces/page_blocks.h"
#include "provinces/province_changes.h"
#include "provinces/romance_scenes.h"
#include "provinces/scene_header.h"
#include "provinces/talks_panel.h"
#include "provinces/talks_scene.h"
#include "provinces/talks_tables.h"
#include "world/campaign_state.h"

namespace {

constexpr uint8_t kAllied = 2;
constexpr uint32_t kReplyPause = 72;
constexpr uint16_t kPlayerColour = 9;

uint8_t table_u8(uint16_t table, uint32_t index) { return ds_u8(static_cast<uint16_t>(table + index)); }

void draw_reply_area() {
  draw_target = back_buffer;
  fill_rows(kPanelFill, 10, 151, 103, std::min<int>(clip_bottom, 197));
  const MenuDescriptor menu(kReplyMenu);
  const SpriteBank& tab = talks_resources.tab;
  for (unsigned k = 4; k < 8 && k < tab.frame_count(); ++k) draw_frame(tab.frames[k], menu.x0(), menu.y0());
  draw_menu(kReplyMenu, 0);
  copy_block(back_buffer, vga_screen, 8, 151, 110, 198);
  draw_target = vga_screen;
}

// The chosen item 0..2, or none once the window is closed; Escape asks again.
int choose_reply() {
  // Only items 0 to 2 are returned; any other menu result, such as Escape, runs the menu again,
  // and a quit gives -1.
  for (;;) {
    if (quit_requested) return -1;
    const uint32_t c = run_menu(kReplyMenu);
    if (c < 3) return static_cast<int>(c);
  }
}

enum class Next { kGoOn, kFalse, kTrue };

// Province 2's alliance goes on into its own talk.
void romance_after_alliance() {
  const TalksResources& r = talks_resources;
  play_music(kRomanceSong);
  if (r.love2.frame_count() > 2) draw_frame(r.love2.frames[2], 0, 0);
  fill_rows(kSceneFillColour, 8, 151, 119, 198);
  print_panel_text(ds_text(kRomanceFirstText), 0);
  print_panel_text(ds_text(kNoticeText), 0);
  print_panel_text(ds_text(kRomanceSecondText), 0);
  print_panel_text(ds_text(kNoticeText), 0);
  await_continue_prompt();
  if (r.love2.frame_count() > 1) draw_frame(r.love2.frames[1], 0, 0);
  if (r.love2.frame_count() > 0) draw_frame(r.love2.frames[0], 8, 79);
}

}  // namespace

DialogueStart dialogue_start(int a, int p) {
  Army army(a);
  Province province(p);
  const uint8_t pop = popularity();
  const uint8_t r = table_u8(kRowWidth, static_cast<uint32_t>(p));
  DialogueStart d;
  const int32_t ours = int32_t{army.troops_a()} + army.troops_b();
  const int32_t theirs = int32_t{province.troops_a()} + province.troops_b();
  // An army with fewer troops than the province shifts every lookup column by one row width.
  d.bias = ours >= theirs ? 0 : r;
  // Popularity 70 with unrest 80 gives mood 2 - 1 = 1; with a row width of 6 the row then starts
  // 12 bytes past the province's table. The mood never drops below 0.
  d.mood = pop / 34 - (province.unrest() >= 76 && pop >= 34 ? 1 : 0);
  d.row = static_cast<uint16_t>(ds_u16(static_cast<uint16_t>(kTransitionTable + 2 * p)) + 2 * r * d.mood);
  // The friendly opening needs both the rank threshold and the popularity threshold of the
  // province.
  const bool friendly = table_u8(kTalkRankNeeded, static_cast<uint32_t>(p)) <= rank() &&
                        table_u8(kTalkPopularityNeeded, static_cast<uint32_t>(p)) <= pop;
  d.state = friendly ? kFriendlyOpening : kPlainOpening;
  return d;
}

std::array<uint8_t, 3> dialogue_options(int p, uint32_t state) {
  const uint16_t at = static_cast<uint16_t>(ds_u16(static_cast<uint16_t>(kOptionsTable + 2 * p)) + 3 * state);
  return {ds_u8(at), ds_u8(static_cast<uint16_t>(at + 1)), ds_u8(static_cast<uint16_t>(at + 2))};
}

void write_reply_menu(const std::array<uint8_t, 3>& options) {
  // A single kNoThirdReply code drops the item count to 2, yet all three items still get labels
  // and hotkeys.
  const bool missing = std::count(options.begin(), options.end(), kNoThirdReply) > 0;
  ds_set_u8(kReplyMenuItemCount, missing ? 2 : 3);
  for (int k = 0; k < 3; ++k) {
    const uint8_t kind = table_u8(kReplyKind, options[k]);
    MenuItem item(static_cast<uint16_t>(kReplyMenuItems + kMenuItemSize * k));
    item.set_label(ds_u16(static_cast<uint16_t>(kReplyLabels + 2 * kind)));
    item.set_hotkey(table_u8(kReplyHotkeys, kind));
  }
}

void make_alliance(int p, uint32_t chosen_item) {
  Province province(p);
  // Items 0..2 give tax rate and tolerance 1..3; the province's troops then join its population,
  // which add_to_population caps.
  const uint8_t level = static_cast<uint8_t>(chosen_item + 1);
  province.set_tax_rate(level);
  province.set_tax_tolerance(level);
  province.set_status(kAllied);
  province.set_turns_since_status_change(0);
  add_to_population(p, int32_t{province.troops_a()} + province.troops_b());
  ds_set_u16(kAlliancesMade, static_cast<uint16_t>(ds_u16(kAlliancesMade) + 1));
}

bool run_talks_dialogue(int a, int p) {
  const DialogueStart start = dialogue_start(a, p);
  const Bytes& phrases = talks_resources.phrases;
  uint32_t s = start.state;
  for (;;) {
    if (quit_requested) return false;
    say_phrase(phrases, s);
    const std::array<uint8_t, 3> options = dialogue_options(p, s);
    write_reply_menu(options);
    draw_reply_area();
    const int c = choose_reply();
    if (c < 0) return false;
    const uint8_t o = options[static_cast<size_t>(c)];
    print_panel_text(ds_string_at(static_cast<uint16_t>(kReplySpoken + 2 * o)), kPlayerColour, '"');

    const uint8_t kind = table_u8(kReplyKind, o);
    if (kind == kReplyLeave) {
      wait_ticks_or_input(kReplyPause);
      return false;
    }
    if (kind == kReplyWar) {
      // A false result from the battle ends the talk with no change; a won battle conquers the
      // province.
      if (!call_land_battle(p, a, kProvinceTroopsFoe)) return false;
      conquer_province(p);
      return true;
    }
    wait_ticks_or_input(kReplyPause);
    bool ally = false;
    // An offer is accepted when its place after kFirstOfferReply lies below the province's offer
    // limit; a refused offer moves to kOfferRefused.
    if (kind >= kFirstOfferReply) {
      ally = static_cast<uint32_t>(kind - kFirstOfferReply) < table_u8(kOfferLimit, static_cast<uint32_t>(p));
      if (!ally) s = kOfferRefused;
    } else {
      // The column plus bias wraps within a byte, so column 250 with bias 10 reads entry 4 of the
      // row.
      const uint8_t next = ds_u8(static_cast<uint16_t>(start.row + ((table_u8(kReplyColumn, o) + start.bias) & 0xFF)));
      if (next == kAllianceAccepted) {
        ally = true;
      } else if (p == kRomanceProvince && next >= kFirstRomanceEnding && next != kNotAnEnding && next < kFirstLaterState) {
        play_romance_ending(next);
        // Only an allied province may take the legion in.
        return Province(p).is_roman();
      } else {
        s = next;
      }
    }
    // After an alliance, any province other than 2 ends the talk with true; province 2 plays its
    // scene and goes on in kRomanceTalk.
    if (!ally) continue;
    make_alliance(p, static_cast<uint32_t>(c));
    say_phrase(phrases, kAllianceAccepted);
    print_panel_text(ds_text(kNoticeText), 0);
    await_continue_prompt();
    if (p != kRomanceProvince) return true;
    romance_after_alliance();
    s = kRomanceTalk;
  }
}

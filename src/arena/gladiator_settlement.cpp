/*
 * Settles a fight from the fighters' final state. It counts wins and losses and raises prestige,
 * then, unless both fell or the opponent is a berserker, plays the walk-over and lets the player
 * spare or kill the fallen. Raises keep prestige at 256 at most, and the one cut stops at 0.
 * Whether the crowd is pleased is taken from crowd_meter before the verdict. A verdict that
 * matches it adds 5 to the meter and to prestige; one that does not takes 5 from both.
 */
#include "arena/gladiator_settlement.h"

#include <algorithm>

#include "arena/arena_drawing.h"
#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_fight.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/menus.h"
#include "engine/message_box.h"
#include "engine/random.h"
#include "world/campaign_state.h"

namespace {

constexpr int32_t kVerdictX = 79;
constexpr int32_t kVerdictY = 20;
constexpr uint32_t kWalkOverTicks = 4;
constexpr int kCrowdVerdictSwing = 5;

// The raise for a win: to 256 at most, and never past it.
void hail() { set_prestige(static_cast<int16_t>(std::min<int16_t>(prestige(), 253) + 3)); }
// From 250, a raise of 10 gives 256.
void raise_by(int n) { set_prestige(static_cast<int16_t>(std::min(prestige() + n, 256))); }

// The survivor walks past the fallen fighter.
void walk_over(FighterState& survivor, FighterState& fallen) {
  for (int pass = 0; pass < kWalkOverPassLimit && !quit_requested; ++pass) {
    frame_tick = current_tick();
    fallen.frame = fallen.defeated_frame;
    if (frame_of(survivor).takes_command()) survivor.frame = kAdvanceFrame;
    survivor.x += frame_of(survivor).dx();
    draw_arena_fighters();
    while (current_tick() - frame_tick < kWalkOverTicks && !quit_requested) present_frame();
    fighter_player.frame = frame_of(fighter_player).next();
    fighter_opponent.frame = frame_of(fighter_opponent).next();
    if (fighter_opponent.x > fighter_player.x) return;
  }
}

}  // namespace

// Take champion power 3, opponent power 5, with the champion standing: he gains 2 for the gap, 3,
// and 3 more at the end, 8 in all. Each standing fighter gains a win and each fallen one a loss.
void award_fight_prestige(int champion, int opponent) {
  const int pg = fighter_player.power, og = fighter_opponent.power;
  const bool champion_stands = fighter_player.health > 0;
  GladiatorRecord c = gladiator(champion), o = gladiator(opponent);
  if (champion_stands) {
    c.set_wins(static_cast<uint8_t>(c.wins() + 1));
    if (og > pg) raise_by(og - pg);
    hail();
  } else {
    c.set_losses(static_cast<uint8_t>(c.losses() + 1));
  }
  if (fighter_opponent.health > 0) {
    o.set_wins(static_cast<uint8_t>(o.wins() + 1));
    if (og < pg) {
      raise_by(pg - og);
      hail();
    }
  } else {
    o.set_losses(static_cast<uint8_t>(o.losses() + 1));
  }
  if (champion_stands && og > pg) hail();
}

Verdict ask_verdict() {
  const Rect spare = ds_rect(kSpareBox), kill = ds_rect(kKillBox);
  while (!quit_requested) {
    uint32_t buttons = 0;
    present_with_cursor(&buttons);
    uint8_t keys = read_direction_keys();
    // The direction keys answer at once. A click needs the first button over one of the two boxes
    // and waits for its release.
    if (keys & kDirDown) return Verdict::kKill;
    if (keys & kDirUp) return Verdict::kSpare;
    if ((buttons & 1) == 0) continue;
    bool on_spare = contains(spare, cursor_x, cursor_y), on_kill = contains(kill, cursor_x, cursor_y);
    if (!on_spare && !on_kill) continue;
    present_until_released();
    return on_spare ? Verdict::kSpare : Verdict::kKill;
  }
  return Verdict::kSpare;
}

void replace_gladiator(int record) {
  GladiatorRecord g = gladiator(record);
  g.set_wins(0);
  g.set_losses(0);
  g.set_generation(static_cast<uint8_t>(g.generation() + 1));
  if (g.style() != kBerserkerStyle) {
    // Draws type 0 or 1 and style 0 to 3, one draw each; berserkers keep both.
    g.set_type(static_cast<uint8_t>(random_below(65536) / 32768));
    g.set_style(static_cast<uint8_t>(random_below(65536) / 16384));
  }
  g.set_offer_state(kOfferFree);
}

void settle_gladiator_fight(int champion, int opponent) {
  const int pg = fighter_player.power, og = fighter_opponent.power;
  // With powers 3 and 5 the threshold is 20, so a meter of 21 is pleased and 20 is not.
  const bool pleased = crowd_meter > 2 * (pg + og) + 4;
  award_fight_prestige(champion, opponent);

  const bool champion_stands = fighter_player.health > 0;
  const bool opponent_stands = fighter_opponent.health > 0;
  // When both fell there is no verdict: one hail and two recruits.
  if (!champion_stands && !opponent_stands) {
    hail();
    replace_gladiator(champion);
    replace_gladiator(opponent);
    return;
  }
  if (gladiator(opponent).style() == kBerserkerStyle) {
    // A berserker fight ends without a verdict; the loser's record is reused.
    replace_gladiator(opponent_stands ? champion : opponent);
    return;
  }

  if (champion_stands) walk_over(fighter_player, fighter_opponent);
  else walk_over(fighter_opponent, fighter_player);

  draw_sprite_at(gladiator_sprites, kVerdictFrame, kVerdictX, kVerdictY);
  draw_crowd_bar();
  show_message_box(ds_text(kVerdictPrompt));

  const Verdict verdict = ask_verdict();
  int doomed = kNoGladiator;
  if (verdict == Verdict::kKill) {
    FighterState& victor = champion_stands ? fighter_player : fighter_opponent;
    FighterState& victim = champion_stands ? fighter_opponent : fighter_player;
    victor.frame = kKillFrame;
    victim.frame = victim.defeated_frame;
    doomed = champion_stands ? opponent : champion;
    draw_arena_fighters();
  }

  // Sparing before a pleased crowd, or killing before a displeased one, agrees with it.
  const bool agrees = (verdict == Verdict::kSpare) == pleased;
  change_crowd_meter(agrees ? kCrowdVerdictSwing : -kCrowdVerdictSwing);
  if (agrees) raise_by(kCrowdVerdictSwing);
  else set_prestige(static_cast<int16_t>(std::max(prestige() - kCrowdVerdictSwing, 0)));
  if (doomed != kNoGladiator) replace_gladiator(doomed);
}

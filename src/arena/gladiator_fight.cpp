/*
 * Runs one gladiator fight between the player's champion and an opponent, both kept in the shared
 * fighter_player and fighter_opponent. run_gladiator_fight relies on init_gladiator_fighters
 * having set their powers, frame tables and positions. It then loops in passes of more than three
 * ticks. In each pass a fighter whose wait has run out, on a frame that takes a command, gets a
 * new frame from the keys or from computer_move. Both fighters then move without crossing, and
 * every sixth pass each fighter's strike is settled and its frame advanced, while strikes and idle
 * time move the crowd meter.
 */
#include "arena/gladiator_fight.h"

#include "arena/arena_drawing.h"
#include "arena/gladiator_data.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/random.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

constexpr int kPassesPerFrame = 6;
constexpr uint32_t kPassTicks = 3;         // a pass lasts more than this
constexpr uint32_t kCrowdPatience = 216;   // ticks without an exchange before the crowd tires
constexpr uint8_t kTempoThreshold = 30;
constexpr int32_t kRightEdge = 290;
constexpr int32_t kLeftEdge = 30;
constexpr int32_t kOpponentRightEdge = 291;
constexpr uint16_t kTopBit = 0x8000;

void start_fighter(FighterState& f, int record, uint16_t tables, uint16_t defeated, int32_t x) {
  GladiatorRecord g = gladiator(record);
  // Clears the whole record first, so nothing from an earlier fight carries over.
  f = {};
  f.power = g.grade();
  f.frame = kIdleFrame;
  f.anim_table = ds_u16(static_cast<uint16_t>(tables + 2 * g.type()));
  f.defeated_frame = ds_u8(static_cast<uint16_t>(defeated + g.type()));
  f.x = x;
  f.y = kFighterY;
}

int8_t roll_health(uint8_t power) {
  uint8_t h = 10;
  // Health is 10 plus one draw of 0..9 per point of power: power 2 gives 10..28.
  for (int k = 0; k < power; ++k) h = static_cast<uint8_t>(h + random_below(10));
  return static_cast<int8_t>(h);
}

// Keeps a fallen fighter's run through its frames bounded.
struct FallWatch {
  bool falling = false;
  bool last_strike_taken = false;  // the berserker's strike past his wounds
  int steps = 0;
  // Once falling, a fighter steps through at most kFallFrameLimit frames before the fight is
  // forced over, so a fall table that loops still ends.
  void advance(FighterState& f) {
    f.frame = frame_of(f).next();
    if (!falling || f.frame == kFightOverFrame) return;
    if (++steps >= kFallFrameLimit) f.frame = kFightOverFrame;
  }
};

uint8_t far_leap_or_guard() {
  uint16_t r = random_below(65536);
  // Half crouch, a quarter leap, a quarter raise.
  if (r < 32768) return kCrouchFrame;
  if (r < 49152) return kLeapFrame;
  return kRaiseFrame;
}

}  // namespace

void init_gladiator_fighters(int champion, int opponent) {
  start_fighter(fighter_player, champion, kPlayerFrameTables, kPlayerDefeatedFrames, kPlayerStartX);
  start_fighter(fighter_opponent, opponent, kOpponentFrameTables, kOpponentDefeatedFrames, kOpponentStartX);
}

uint8_t player_command_frame(const FighterState& player, uint8_t keys) {
  // Only these exact key combinations count; any other, including none, returns idle.
  switch (keys) {
    // The player advances leftwards; at either edge the move is refused and the current frame
    // kept.
    case kDirRight: return player.x < kRightEdge ? kRetreatFrame : player.frame;
    case kDirLeft: return player.x > kLeftEdge ? kAdvanceFrame : player.frame;
    case kDirDown: return kCrouchFrame;
    case kDirDown | kDirLeft: return kLowCutFrame;
    case kDirUp | kDirLeft: return kHighCutFrame;
    case kDirUp:
      if (player.frame != kIdleFrame) return player.frame;
      return random_below(65536) >= 32768 ? kLeapFrame : kRaiseFrame;
    default: return kIdleFrame;
  }
}

uint8_t computer_move(uint8_t style, const FighterState& player, const FighterState& opponent) {
  const int32_t p = player.x, o = opponent.x;
  // The player stands to the right: a gap of at most 20 is near, 21..36 is middle, anything wider
  // is far.
  const bool near = p <= o + 20;
  const bool middle = !near && p <= o + 36;
  uint8_t frame = opponent.frame;
  switch (style) {
    case 0:
      frame = kAdvanceFrame;
      if (near) frame = (random_raw() & kTopBit) ? kHighCutFrame : kLowCutFrame;
      break;
    case 1:
      if (near) frame = ds_u8(static_cast<uint16_t>(kCloseMovesCautious + random_below(kCloseMoveCount)));
      else frame = middle ? kAdvanceFrame : kRetreatFrame;
      break;
    case 2:
    case 3:
      if (near) frame = ds_u8(static_cast<uint16_t>(kCloseMovesBold + random_below(kCloseMoveCount)));
      else frame = middle ? kAdvanceFrame : far_leap_or_guard();
      break;
    case kBerserkerStyle:
      // The berserker returns before the edge fixes below; wounded under 6, he strikes if near or
      // cornered and otherwise backs off.
      if (opponent.health < 6) return (near || o < kLeftEdge) ? kHighCutFrame : kRetreatFrame;
      if (near) return kHighCutFrame;
      return o >= kOpponentRightEdge ? kHighCutFrame : kAdvanceFrame;
    default:
      return frame;
  }
  if (frame == kAdvanceFrame && o >= kOpponentRightEdge) frame = kLowCutFrame;
  if (frame == kRetreatFrame && o < kLeftEdge) frame = (random_raw() & kTopBit) ? kLeapFrame : kCrouchFrame;
  return frame;
}

void resolve_gladiator_strike(FighterState& attacker, FighterState& defender) {
  uint8_t attack = frame_of(attacker).attack();
  if (attack == 0) return;
  int32_t gap = attacker.x - defender.x;
  if (gap > kStrikeReach || gap < -kStrikeReach) return;
  // The guard is flag bits 3 and 4 shifted onto the attack bits: flags 0x0A give attack 2 and
  // guard 2, so a defender in such a frame blocks attack 2.
  if (frame_of(defender).guard() == attack) {
    ++strike_blocks;
  } else {
    ++strike_hits;
    defender.health = static_cast<int8_t>(defender.health - (attacker.power + 1));
  }
  // Hit or block, the crowd gains and the patience timer restarts.
  change_crowd_meter(+1);
  wait_tick = current_tick();
}

void run_gladiator_fight(int opponent) {
  const uint8_t style = gladiator(opponent).style();
  crowd_rises = crowd_falls = strike_hits = strike_blocks = 0;
  crowd_level = 1;
  fighter_player.health = roll_health(fighter_player.power);
  fighter_opponent.health = roll_health(fighter_opponent.power);
  draw_player_health_bar();
  draw_opponent_health_bar();

  wait_tick = current_tick();
  crowd_meter = fighter_opponent.power + fighter_player.power + 2;
  draw_crowd_box();
  draw_crowd_bar();

  if (!quit_requested) {
    int32_t pw = 0, ow = 0;
    int ps = kPassesPerFrame, os = kPassesPerFrame;
    bool mp = false, mo = false;
    FallWatch player_fall, opponent_fall;
    for (;;) {
      // Taken before the command step, so a fight that has ended still gets one last command pass,
      // with no movement, before the loop leaves.
      const bool ending = fighter_player.frame == kFightOverFrame || fighter_opponent.frame == kFightOverFrame;

      if (pw <= 0) {
        // Stronger fighters act sooner: the player waits 16 - 4*power passes and the opponent 8 -
        // 2*power, so power 1 gives 12 and 6.
        pw = 16 - 4 * fighter_player.power;
        if (frame_of(fighter_player).takes_command()) {
          if (fighter_player.health < 1) {
            fighter_player.frame = kFallFrame;
            player_fall.falling = true;
          } else {
            fighter_player.frame = player_command_frame(fighter_player, read_direction_keys());
          }
          fighter_player.last_command = fighter_player.frame;
          mp = true;
        }
      }

      if (ow <= 0) {
        ow = 8 - 2 * fighter_opponent.power;
        if (frame_of(fighter_opponent).takes_command()) {
          mo = true;
          if (fighter_opponent.health < 1) {
            // A berserker strikes once more past his wounds, then falls like
            // anyone. The low cut he strikes with is an ordinary frame of the
            // table, so the flag, not the frame, marks that the one strike is
            // made: at his next command point he falls.
            if (style == kBerserkerStyle && !opponent_fall.last_strike_taken) {
              fighter_opponent.frame = kLowCutFrame;
              opponent_fall.last_strike_taken = true;
            } else {
              fighter_opponent.frame = kFallFrame;
              opponent_fall.falling = true;
            }
          } else {
            // The opponent picks a new move only when its tempo reaches 30: with power 1 and a
            // difficulty byte of 2, each command point adds 8 (8, 16, 24, 32), so the fourth
            // decides; in between it keeps its frame.
            auto tempo = static_cast<uint8_t>(ds_u8(kComputerTempo) + fighter_opponent.power +
                                              ds_u8(kDifficultyLevels + 2) + 5);
            ds_set_u8(kComputerTempo, tempo);
            if (tempo >= kTempoThreshold) {
              ds_set_u8(kComputerTempo, 0);
              fighter_opponent.frame = computer_move(style, fighter_player, fighter_opponent);
            }
          }
        }
      }

      if (ending) break;

      frame_tick = current_tick();
      const int32_t p = fighter_player.x, o = fighter_opponent.x;
      const int32_t np = mp ? p + frame_of(fighter_player).dx() : p;
      const int32_t no = mo ? o + frame_of(fighter_opponent).dx() : o;
      // The opponent must stay left of the player. Both move only if their new places keep that
      // order; otherwise a coin flip lets only one side try, and it moves only if it stays clear
      // of the other's current place.
      if (no < np) {
        fighter_player.x = np;
        fighter_opponent.x = no;
      } else if (random_raw() & kTopBit) {
        if (no < p) fighter_opponent.x = no;
      } else if (o < np) {
        fighter_player.x = np;
      }

      // ps and os start at 6 and fall together, so both strikes are settled in the same pass, the
      // player's first. mp and mo turn true on the pass a frame advances, so the new frame's dx is
      // applied once, on the next pass.
      mp = --ps == 0;
      draw_arena_fighters();
      if (ps == 0) {
        resolve_gladiator_strike(fighter_player, fighter_opponent);
        draw_opponent_health_bar();
        player_fall.advance(fighter_player);
        ps = kPassesPerFrame;
      }
      mo = --os == 0;
      if (os == 0) {
        resolve_gladiator_strike(fighter_opponent, fighter_player);
        draw_player_health_bar();
        opponent_fall.advance(fighter_opponent);
        os = kPassesPerFrame;
      }

      while (current_tick() - frame_tick <= kPassTicks && !quit_requested) present_frame();

      // 216 ticks without a strike lower the crowd meter by one.
      if (current_tick() - wait_tick > kCrowdPatience) {
        change_crowd_meter(-1);
        wait_tick = current_tick();
      }

      auto rest_or_over = [](uint8_t f) { return f == kIdleFrame || f == kFightOverFrame; };
      // Leaves once one fighter is over and the other is idle or over.
      if (rest_or_over(fighter_player.frame) && rest_or_over(fighter_opponent.frame) &&
          (fighter_player.frame == kFightOverFrame || fighter_opponent.frame == kFightOverFrame))
        break;
      --pw;
      --ow;
      if (quit_requested) break;
    }
  }
  // Music stops on every exit, a quit included.
  stop_music();
}

/*
 * Tests the fight rules one function at a time: strike resolution by frame, gap and power; the
 * crowd meter and level; the drawn bars; the frame chosen for held keys; and the computer's move
 * by style, with the generator's next draw forced. Whole fights run through run_gladiator_fight,
 * with input set by the fixture player's each_frame hook. They cover how often keys are read, the
 * computer's tempo, the crowd tiring, fighters never crossing, a fallen opponent's replacement and
 * a looping fall table. A hook ends a fight early by closing the window.
 */
#include "arena/gladiator_fight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "arena/arena_drawing.h"
#include "arena/arena_state.h"
#include "arena/gladiator_data.h"
#include "arena/gladiator_settlement.h"
#include "engine/boxes.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fight_fixture.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "world/campaign_state.h"

namespace {

using testing_support::FightFixture;

// Frames of the demo's tables: the blows and the guards.
constexpr uint8_t kHighBlow = 10, kLowBlow = 11, kHeavyBlow = 12;

// One strike: the two frames, the gap between the fighters, the attacker's power, the health the
// defender should lose and the expected strike_hits and strike_blocks.
struct StrikeCase {
  uint8_t attack_frame, guard_frame;
  int32_t gap;  // attacker's x - defender's x
  uint8_t power;
  int damage;
  int hits, blocks;
};

class Strikes : public FightFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, OutcomeOfOneStrike) {
  const StrikeCase& c = GetParam();
  fighters(0, 0, 0);
  // Both sides are local copies of the set-up opponent, and only the strike's frames, power and
  // positions are changed on them.
  FighterState attacker = fighter_opponent, defender = fighter_opponent;
  attacker.frame = c.attack_frame;
  attacker.power = c.power;
  attacker.x = 100 + c.gap;
  defender.frame = c.guard_frame;
  defender.x = 100;
  defender.health = 20;
  crowd_meter = 10;
  // A mark that an exchange overwrites with the current tick and that stays 12345 when nothing
  // happens.
  wait_tick = 12345;
  resolve_gladiator_strike(attacker, defender);
  EXPECT_EQ(defender.health, 20 - c.damage);
  EXPECT_EQ(strike_hits, c.hits);
  EXPECT_EQ(strike_blocks, c.blocks);
  const bool exchange = c.hits + c.blocks > 0;
  // Every exchange, blocked or not, pleases the crowd.
  EXPECT_EQ(crowd_meter, exchange ? 11 : 10);
  EXPECT_EQ(wait_tick, exchange ? current_tick() : 12345u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strikes,
    ::testing::Values(StrikeCase{kHighBlow, kIdleFrame, 19, 0, 1, 1, 0},   // in reach
                      StrikeCase{kHighBlow, kIdleFrame, -19, 2, 3, 1, 0},  // either side
                      StrikeCase{kHighBlow, kIdleFrame, 20, 3, 0, 0, 0},   // out of reach
                      StrikeCase{kHighBlow, kIdleFrame, -20, 3, 0, 0, 0},
                      StrikeCase{kHighBlow, kRaiseFrame, 5, 3, 0, 0, 1},   // the shield is up
                      StrikeCase{kLowBlow, kCrouchFrame, 5, 3, 0, 0, 1},   // crouched behind it
                      StrikeCase{kLowBlow, kRaiseFrame, 5, 1, 2, 1, 0},    // the wrong guard
                      StrikeCase{kHighBlow, kCrouchFrame, 0, 3, 4, 1, 0},
                      StrikeCase{kHeavyBlow, kRaiseFrame, 5, 2, 3, 1, 0},  // no guard stops it
                      StrikeCase{kIdleFrame, kIdleFrame, 0, 3, 0, 0, 0},   // no blow
                      StrikeCase{kHighCutFrame, kIdleFrame, 0, 3, 0, 0, 0}));  // the wind-up

// The champion's blow takes 4 here, so health 2 ends at -2 rather than being held at zero.
TEST_F(FightFixture, HealthIsAByteAndGoesBelowZero) {
  fighters(3, 0, 0);
  fighter_player.frame = kHighBlow;
  fighter_opponent.health = 2;
  fighter_opponent.x = fighter_player.x;
  resolve_gladiator_strike(fighter_player, fighter_opponent);
  EXPECT_EQ(fighter_opponent.health, -2);
}

// Starting meter and level, the changes applied in order, the expected meter and level after them,
// and whether the crowd's song should change.
struct CrowdCase {
  const char* name;
  int32_t meter, level;
  std::vector<int32_t> deltas;
  int32_t meter_after, level_after;
  bool song_changed;
};

class Crowd : public FightFixture, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(Crowd, MeterAndLevel) {
  const CrowdCase& c = GetParam();
  adlib_driver_present = true;  // so that play_music records the song asked for
  current_song = kNoSong;
  crowd_meter = c.meter;
  crowd_level = c.level;
  for (int32_t d : c.deltas) change_crowd_meter(d);
  EXPECT_EQ(crowd_meter, c.meter_after);
  EXPECT_EQ(crowd_level, c.level_after);
  // The song for a level is read from the kCrowdSongs table at the new level.
  if (c.song_changed) EXPECT_EQ(current_song, ds_u8(static_cast<uint16_t>(kCrowdSongs + c.level_after)));
  else EXPECT_EQ(current_song, kNoSong);
  adlib_driver_present = false;
  current_song = kNoSong;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Crowd,
    ::testing::Values(CrowdCase{"ClampedAtThirty", 29, 1, {5}, 30, 1, false},
                      CrowdCase{"ClampedAtZero", 1, 1, {-5}, 0, 1, false},
                      CrowdCase{"FourthRiseFromQuiet", 5, 0, {1, 1, 1, 1}, 9, 1, true},
                      CrowdCase{"FourthRiseFromInterested", 5, 1, {1, 1, 1, 1}, 9, 2, true},
                      CrowdCase{"FourthRiseAtTheTop", 5, 2, {1, 1, 1, 1}, 9, 2, true},
                      CrowdCase{"AFallBreaksTheRises", 5, 0, {1, 1, 1, -1, 1}, 8, 0, false},
                      CrowdCase{"FourthFallFromRoaring", 9, 2, {-1, -1, -1, -1}, 5, 1, true},
                      CrowdCase{"FourthFallFromInterested", 9, 1, {-1, -1, -1, -1}, 5, 0, true},
                      CrowdCase{"FallsAtZeroStillCount", 0, 1, {-1, -1, -1, -1}, 0, 0, true},
                      CrowdCase{"EightRisesRaiseTwice", 0, 0, {1, 1, 1, 1, 1, 1, 1, 1}, 8, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightFixture, CrowdBarAndHealthBars) {
  // Reads one pixel of the VGA buffer, row by row at kScreenWidth.
  auto at = [](int x, int y) { return vga_screen[y * kScreenWidth + x]; };
  crowd_meter = 15;
  // At 15 the bar's colour 15 reaches x 153 and x 154 already shows the panel fill.
  draw_crowd_bar();
  EXPECT_EQ(at(82, 13), 15);
  EXPECT_EQ(at(82 + 71, 17), 15);
  EXPECT_EQ(at(82 + 72, 15), kPanelFill);  // the end of the bar is painted over
  EXPECT_EQ(at(221, 15), kPanelFill);
  // A full bar runs past x 221, and that part is painted over.
  crowd_meter = 30;
  draw_crowd_bar();
  EXPECT_EQ(at(220, 13), 15);
  EXPECT_EQ(at(221, 13), kPanelFill);
  EXPECT_EQ(at(227, 13), kPanelFill);
  EXPECT_EQ(at(228, 13), 0);

  // The player's bar is checked on the right of row 188..193, the opponent's on the left, where
  // health below zero leaves the bar's background (54) in place.
  fighter_player.health = 25;     // 64 pixels
  fighter_opponent.health = -3;   // none
  draw_player_health_bar();
  draw_opponent_health_bar();
  EXPECT_EQ(at(319, 188), 4);
  EXPECT_EQ(at(256, 193), 4);
  EXPECT_EQ(at(255, 190), 54);
  EXPECT_EQ(at(191, 190), 54);
  EXPECT_EQ(at(190, 190), 0);
  EXPECT_EQ(at(0, 188), 54);
  EXPECT_EQ(at(128, 188), 54);
  EXPECT_EQ(at(129, 188), 0);
  EXPECT_EQ(at(0, 194), 0);
}

// Held direction bits, the player's x, his current frame, and the frame player_command_frame
// should give.
struct CommandCase {
  uint8_t keys;
  int32_t x;
  uint8_t frame;
  uint8_t expected;
};

class Commands : public FightFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, FrameForTheHeldKeys) {
  const CommandCase& c = GetParam();
  fighters(0, 0, 0);
  fighter_player.x = c.x;
  fighter_player.frame = c.frame;
  const uint16_t a = rng_state_a;
  EXPECT_EQ(player_command_frame(fighter_player, c.keys), c.expected);
  // None of these key cases draws from the generator.
  EXPECT_EQ(rng_state_a, a);  // no draw
}

INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(CommandCase{kDirRight, 289, kIdleFrame, kRetreatFrame},
                      CommandCase{kDirRight, 290, kIdleFrame, kIdleFrame},  // the right wall
                      CommandCase{kDirRight, 290, kRetreatFrame, kRetreatFrame},
                      CommandCase{kDirLeft, 31, kIdleFrame, kAdvanceFrame},
                      CommandCase{kDirLeft, 30, kIdleFrame, kIdleFrame},  // the left wall
                      CommandCase{kDirDown, 150, kIdleFrame, kCrouchFrame},
                      CommandCase{kDirDown | kDirLeft, 150, kIdleFrame, kLowCutFrame},
                      CommandCase{kDirUp | kDirLeft, 150, kIdleFrame, kHighCutFrame},
                      CommandCase{kDirUp, 150, kCrouchFrame, kCrouchFrame},  // up only from idle
                      CommandCase{0, 150, kCrouchFrame, kIdleFrame},
                      CommandCase{kDirLeft | kDirRight, 150, kAdvanceFrame, kIdleFrame},
                      CommandCase{kDirUp | kDirRight, 150, kAdvanceFrame, kIdleFrame}));

TEST_F(FightFixture, UpFromIdleRaisesTheShieldOrLeaps) {
  fighters(0, 0, 0);
  // Up from idle is the one command that draws: a draw below 32768 raises the shield, any higher
  // leaps.
  next_draw([](uint16_t r) { return r < 32768; });
  EXPECT_EQ(player_command_frame(fighter_player, kDirUp), kRaiseFrame);
  next_draw([](uint16_t r) { return r >= 32768; });
  EXPECT_EQ(player_command_frame(fighter_player, kDirUp), kLeapFrame);
}

struct MoveCase {
  const char* name;
  uint8_t style;
  int32_t player_x, opponent_x;
  int8_t health;
  // For example, kind 2 accepts raw draws 13108..19660, since only those give (r × 10) >> 16 == 2.
  int forced_draw;  // -1: any; else the raw draw's wanted range start (see below)
  uint8_t expected;
};

// Draw ranges: 0 top bit clear, 1 top bit set, 2: random_below(10) == 2,
// 3: below 32768, 4: 32768..49151, 5: 49152 and above.
bool draw_matches(int kind, uint16_t r) {
  switch (kind) {
    case 0: return (r & 0x8000) == 0;
    case 1: return (r & 0x8000) != 0;
    // Computed the way random_below(10) maps a raw 16-bit draw onto 0..9.
    case 2: return ((uint32_t{r} * 10) >> 16) == 2;
    case 3: return r < 32768;
    case 4: return r >= 32768 && r < 49152;
    case 5: return r >= 49152;
    default: return true;
  }
}

class Moves : public FightFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, ComputerMoveByStyle) {
  const MoveCase& c = GetParam();
  // Only the opponent's style changes; both fighters are grade 0.
  fighters(0, 0, c.style);
  fighter_player.x = c.player_x;
  fighter_opponent.x = c.opponent_x;
  fighter_opponent.health = c.health;
  fighter_opponent.frame = kIdleFrame;
  next_draw([&c](uint16_t r) { return draw_matches(c.forced_draw, r); });
  const uint16_t a = rng_state_a;
  EXPECT_EQ(computer_move(c.style, fighter_player, fighter_opponent), c.expected);
  // A case without a forced draw must not touch the generator, and one with a forced draw must use
  // it.
  if (c.forced_draw < 0) EXPECT_EQ(rng_state_a, a);
  else EXPECT_NE(rng_state_a, a);
}

// Near: the player at most 20 to the right; middle: 21..36; far: beyond.
INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    ::testing::Values(MoveCase{"Style0Far", 0, 200, 100, 10, -1, kAdvanceFrame},
                      MoveCase{"Style0FarAtTheRightWall", 0, 340, 291, 10, -1, kLowCutFrame},
                      MoveCase{"Style0NearTopBitSet", 0, 120, 100, 10, 1, kHighCutFrame},
                      MoveCase{"Style0NearTopBitClear", 0, 120, 100, 10, 0, kLowCutFrame},
                      MoveCase{"Style1NearFromTheTable", 1, 120, 100, 10, 2, 3},
                      MoveCase{"Style1Middle", 1, 121, 100, 10, -1, kAdvanceFrame},
                      MoveCase{"Style1MiddleEnd", 1, 136, 100, 10, -1, kAdvanceFrame},
                      MoveCase{"Style1Far", 1, 137, 100, 10, -1, kRetreatFrame},
                      MoveCase{"Style1FarAtTheLeftWallClear", 1, 200, 29, 10, 0, kCrouchFrame},
                      MoveCase{"Style1FarAtTheLeftWallSet", 1, 200, 29, 10, 1, kLeapFrame},
                      MoveCase{"Style2NearFromTheTable", 2, 110, 100, 10, 2, 6},
                      MoveCase{"Style3Middle", 3, 130, 100, 10, -1, kAdvanceFrame},
                      MoveCase{"Style3MiddleAtTheRightWall", 3, 330, 300, 10, -1, kLowCutFrame},
                      MoveCase{"Style3FarLow", 3, 200, 100, 10, 3, kCrouchFrame},
                      MoveCase{"Style3FarMiddle", 3, 200, 100, 10, 4, kLeapFrame},
                      MoveCase{"Style3FarHigh", 3, 200, 100, 10, 5, kRaiseFrame},
                      MoveCase{"Style4WoundedNear", 4, 110, 100, 5, -1, kHighCutFrame},
                      MoveCase{"Style4WoundedAtTheLeftWall", 4, 200, 29, 5, -1, kHighCutFrame},
                      MoveCase{"Style4WoundedFar", 4, 200, 100, 5, -1, kRetreatFrame},
                      MoveCase{"Style4Near", 4, 120, 100, 6, -1, kHighCutFrame},
                      MoveCase{"Style4Far", 4, 200, 100, 6, -1, kAdvanceFrame},
                      MoveCase{"Style4FarAtTheRightWall", 4, 340, 291, 6, -1, kHighCutFrame},
                      MoveCase{"UnknownStyleKeepsTheFrame", 9, 120, 100, 10, -1, kIdleFrame}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the passes of a fight by its frame stamps.
struct PassCounter {
  // Starts at UINT32_MAX so that the first pass seen is counted.
  uint32_t last = UINT32_MAX;
  int passes = 0;
  void see() {
    // Every pass of the fight stamps frame_tick, so a new stamp means a new pass.
    if (frame_tick != last) {
      last = frame_tick;
      ++passes;
    }
  }
};

class Cadence : public FightFixture, public ::testing::WithParamInterface<std::pair<uint8_t, size_t>> {};

// Grade 0 reads every 16 passes (passes 0, 16, 32, 48, 64: five reads), grade 1 every 12 (six
// reads) and grade 3 every 4 (seventeen reads).
TEST_P(Cadence, ThePlayerReadsTheKeysEvery16Minus4GradePasses) {
  const auto [grade, reads] = GetParam();
  // Style 9 matches no style, so the opponent keeps his frame and only the player's reads are
  // counted.
  fighters(grade, 0, 9);  // an opponent who never moves
  PassCounter counter;
  player.each_frame = [&counter](testing_support::GamesDriver& d) {
    counter.see();
    if (counter.passes > 64) d.close_window();
  };
  run_gladiator_fight(1);
  // In passes 0..64 (the window closes in the 65th, after its reading).
  EXPECT_EQ(player.keyboard_reads, reads);
}

INSTANTIATE_TEST_SUITE_P(Grades, Cadence,
                         ::testing::Values(std::pair<uint8_t, size_t>{0, 5}, std::pair<uint8_t, size_t>{1, 6},
                                           std::pair<uint8_t, size_t>{3, 17}));

TEST_F(FightFixture, TheComputersTempoDecidesWhenItMoves) {
  // Grade 3 at difficulty 1: nine a consideration, one every second pass,
  // a move at every fourth consideration.
  ds_set_u8(kDifficultyLevels + 2, 1);
  ds_set_u8(kComputerTempo, 0);
  fighters(0, 3, 0);
  PassCounter counter;
  std::vector<int> move_passes;
  uint8_t last_tempo = 0;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    counter.see();
    uint8_t tempo = ds_u8(kComputerTempo);
    // kComputerTempo returning to 0 marks a move, which the assertions below expect every 8
    // passes.
    if (tempo != last_tempo && tempo == 0) move_passes.push_back(counter.passes);
    last_tempo = tempo;
    if (counter.passes >= 33) d.close_window();
  };
  run_gladiator_fight(1);
  ASSERT_GE(move_passes.size(), 3u);
  EXPECT_EQ(move_passes[1] - move_passes[0], 8);
  EXPECT_EQ(move_passes[2] - move_passes[1], 8);
}

TEST_F(FightFixture, TheCrowdTiresOfAFightWithoutExchanges) {
  fighters(3, 3, 9);  // the opponent never moves, the player holds nothing
  player.each_frame = [](testing_support::GamesDriver& d) {
    // The fight is cut off at a fixed tick, so the meter's end value depends on the ticks passed
    // and not on anything the fighters do.
    if (current_tick() > 4 * 217 + 8) d.close_window();
  };
  run_gladiator_fight(1);
  EXPECT_EQ(crowd_meter, 3 + 3 + 2 - 4);
  EXPECT_EQ(crowd_level, 0);  // the fourth fall in a row
  EXPECT_EQ(strike_hits + strike_blocks, 0);
}

TEST_F(FightFixture, TheFightersNeverCrossAndTheLoserFalls) {
  fighters(0, 3, 0);  // a strong opponent who always comes on
  bool crossed = false;
  // The player holds left, towards the opponent, the whole time, and any frame where the opponent
  // stands at or right of him counts as a crossing.
  player.each_frame = [&crossed](testing_support::GamesDriver& d) {
    d.release_all();
    d.hold(SDL_SCANCODE_LEFT, true);
    if (fighter_opponent.x >= fighter_player.x) crossed = true;
  };
  run_gladiator_fight(1);
  EXPECT_FALSE(crossed);
  EXPECT_FALSE(quit_requested);
  EXPECT_LE(fighter_player.health, 0);
  EXPECT_EQ(fighter_player.frame, kFightOverFrame);
  // The fight leaves no song playing when it ends.
  EXPECT_EQ(current_song, kNoSong);
}

// An opponent of each style and type, brought below 1 health by a blow while
// the champion only guards, falls, the fight ends, and the settlement puts a
// recruit in his place while the champion counts a win.
class BroughtDown : public FightFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(BroughtDown, TheOpponentFallsAndIsReplacedWhileTheChampionLives) {
  const auto style = static_cast<uint8_t>(std::get<0>(GetParam()));
  const auto type = static_cast<uint8_t>(std::get<1>(GetParam()));
  gladiator(1).set_type(type);
  // Generation 1, so that a recruit taking his place shows as generation 2.
  gladiator(1).set_generation(1);
  const uint8_t champion_wins = gladiator(0).wins();
  fighters(3, 0, style);
  bool struck = false;
  std::vector<uint8_t> frames_when_down;
  player.each_frame = [&](testing_support::GamesDriver& d) {
    d.release_all();
    d.hold(SDL_SCANCODE_DOWN, true);  // crouched behind the shield
    if (!struck) {
      // Health is set to 0 once, in the first frame, rather than taken by a blow, so the fall
      // starts at once however the opponent's style moves him.
      fighter_opponent.health = 0;
      struck = true;
    }
    // Keeps only the changes of the opponent's frame, so the count below sees each cut once.
    if (frames_when_down.empty() || frames_when_down.back() != fighter_opponent.frame)
      frames_when_down.push_back(fighter_opponent.frame);
  };
  run_gladiator_fight(1);
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_FALSE(quit_requested);
  EXPECT_EQ(fighter_opponent.frame, kFightOverFrame);
  EXPECT_GT(fighter_player.health, 0);

  // He goes down by the fall of frame 9; a berserker first strikes once more.
  const auto fall = std::find(frames_when_down.begin(), frames_when_down.end(), kFallFrame);
  ASSERT_NE(fall, frames_when_down.end());
  // The berserker strikes one low cut before frame 9; no style cuts once the fall has begun.
  EXPECT_EQ(std::count(frames_when_down.begin(), fall, kLowCutFrame), style == kBerserkerStyle ? 1 : 0);
  EXPECT_EQ(std::count(fall, frames_when_down.end(), kLowCutFrame), 0);

  // The settlement needs input too: down stays held, and one space answers the verdict's prompt.
  player.each_frame = [](testing_support::GamesDriver& d) { d.hold(SDL_SCANCODE_DOWN, true); };
  player.key(SDLK_SPACE);  // the verdict's prompt, where there is one
  settle_gladiator_fight(0, 1);
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_EQ(gladiator(0).wins(), champion_wins + 1);
  // Generation 1 became 2, and the new gladiator starts with no wins or losses.
  EXPECT_EQ(gladiator(1).generation(), 2);
  EXPECT_EQ(gladiator(1).wins() + gladiator(1).losses(), 0);
  if (style == kBerserkerStyle) {
    EXPECT_EQ(gladiator(1).style(), kBerserkerStyle);
    EXPECT_EQ(gladiator(1).type(), type);
  }
}

INSTANTIATE_TEST_SUITE_P(StylesAndTypes, BroughtDown,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, int{kBerserkerStyle}),
                                            ::testing::Values(0, 1)));

TEST_F(FightFixture, AFallThatLoopsInTheFrameTableStillEnds) {
  // The player's table: from lying back to kneeling, for ever.
  const uint16_t table = ds_u16(kPlayerFrameTables);
  // Frame 14 of the player's table now leads back to 13, so his fall never reaches its end by the
  // table alone.
  FrameRecord(table, 14).set_next(13);
  fighters(0, 3, 0);
  run_gladiator_fight(1);
  EXPECT_FALSE(player.watchdog_fired());
  EXPECT_FALSE(quit_requested);
  EXPECT_EQ(fighter_player.frame, kFightOverFrame);
  // The fight has to end some other way, well before the 60000-tick watchdog.
  EXPECT_LT(current_tick(), 60000u);
}

}  // namespace

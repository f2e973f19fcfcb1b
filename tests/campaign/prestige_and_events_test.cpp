// The end of turn, stages 5 to 7: prestige and rank, turn, treasury and score;
// the unrest events; the random events and the order of their draws.
#include <gtest/gtest.h>

#include "campaign/end_of_turn.h"
#include "campaign/end_of_turn_offsets.h"
#include "campaign/prestige_and_events.h"
#include "rules_fixture.h"

namespace {

class PrestigeAndEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install(rules_world());
    set_popularity(0);
  }
  Recorder recorder;
};

// Only `event` can be drawn.
void only_event(int event) {
  for (int i = 0; i < kRandomEventCount; ++i) RandomEvent(i).set_kind(i == event ? 1 : 2);
}

// Seeds the generator so that stage 7 brings an event, draws `event` (the only
// one that can happen; -1 for none), and then, when given, draws `next` below `n`.
void seed_for_event(int event, int n = 0, int next = 0) {
  seed_where([&] {
    if (random_raw() > 0x3333) return false;
    if (event < 0) return true;
    while (random_below(kRandomEventCount) != event) {
    }
    return n == 0 || random_below(static_cast<uint32_t>(n)) == next;
  });
}

TEST_F(PrestigeAndEventsTest, PrestigeRisesWhenThePeopleAreContent) {
  struct Case {
    int popularity, before, after;
  } cases[] = {{75, 100, 100}, {76, 100, 101}, {76, 255, 256}, {100, 256, 256}, {76, 0, 1}};
  for (const Case& c : cases) {
    set_popularity(static_cast<uint8_t>(c.popularity));
    set_prestige(static_cast<int16_t>(c.before));
    settle_prestige_rank_and_treasury(0, recorder.callouts());
    EXPECT_EQ(prestige(), c.after) << c.popularity << " " << c.before;
  }
}

TEST_F(PrestigeAndEventsTest, RankCountsThresholdsBelowPrestigeAndNeverFalls) {
  const int16_t* t = gamedata::kDemoRankThresholds;
  struct Case {
    int rank_before, prestige, rank_after;
  } cases[] = {
      {0, t[0], 0},  // equal to the threshold is not enough
      {0, t[0] + 1, 1}, {0, t[7], 7}, {0, t[7] + 1, 8}, {0, 256, 8},
      {5, 0, 5},  // a rank once earned stays
      {3, t[4] + 1, 5},
  };
  for (const Case& c : cases) {
    set_rank(static_cast<uint8_t>(c.rank_before));
    set_prestige(static_cast<int16_t>(c.prestige));
    settle_prestige_rank_and_treasury(0, recorder.callouts());
    EXPECT_EQ(rank(), c.rank_after) << c.rank_before << " " << c.prestige;
  }
}

TEST_F(PrestigeAndEventsTest, TopRankNeedsEveryProvinceRoman) {
  set_prestige(200);
  Province(26).set_status(0);
  settle_prestige_rank_and_treasury(0, recorder.callouts());
  EXPECT_EQ(rank(), 7);
  Province(26).set_status(1);
  settle_prestige_rank_and_treasury(0, recorder.callouts());
  EXPECT_EQ(rank(), 8);
  Province(0).set_status(0);  // held only while all stay Roman
  settle_prestige_rank_and_treasury(0, recorder.callouts());
  EXPECT_EQ(rank(), 7);
}

TEST_F(PrestigeAndEventsTest, TurnTreasuryAndScore) {
  set_turn(3);
  set_treasury(65000);
  ds_set_u32(kScoreTotal, 0xFFFFFFFA);
  EXPECT_FALSE(settle_prestige_rank_and_treasury(1000, recorder.callouts()));
  EXPECT_EQ(turn(), 4);
  EXPECT_EQ(treasury(), 464);
  EXPECT_EQ(ds_u32(kScoreTotal), 4u);  // + the demo's increment of 10, in 32 bits
  EXPECT_EQ(recorder.log, std::vector<std::string>{"redraw"});
  EXPECT_TRUE(settle_prestige_rank_and_treasury(0, recorder.callouts()));
  EXPECT_EQ(turn(), 5);
}

TEST_F(PrestigeAndEventsTest, QuietFirstTurnsDrawNothing) {
  ds_set_u8(kRomeUnrestChance, 100);
  set_turn(3);
  seed_random(77);
  DrawCounter counter;
  run_end_of_turn(recorder.callouts());
  EXPECT_EQ(counter.draws(), 0);  // the turn that reaches 4 ends after the treasury
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);

  DrawCounter next;
  run_end_of_turn(recorder.callouts());  // the turn that reaches 5 brings the events
  EXPECT_EQ(next.draws(), 1);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), -1);
}

TEST_F(PrestigeAndEventsTest, RomeUnrestEventStartsRunsAndEndsTheTurn) {
  ds_set_u8(kRomeUnrestChance, 100);
  ds_set_u8(kProvinceUnrestChance, 20);
  for (int status : {4, 3}) {
    recorder.messages.clear();
    Province(0).set_status(static_cast<uint8_t>(status));
    DrawCounter counter;
    EXPECT_TRUE(run_unrest_events(recorder.callouts()));
    EXPECT_EQ(counter.draws(), 1);
    EXPECT_EQ(ds_i16(kRomeUnrestActive), -1);
    if (status == 4)
      EXPECT_EQ(recorder.messages,
                std::vector<std::string>{"The mob of Rome riots in the streets.\nHold games to calm them!"});
    else
      EXPECT_TRUE(recorder.messages.empty());  // shown only while Rome is at the top grade
  }
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 100);
  EXPECT_EQ(ds_u8(kProvinceUnrestChance), 30);

  // While the province event runs, Rome's is not drawn for.
  ds_set_i16(kRomeUnrestActive, 0);
  ds_set_i16(kProvinceUnrestActive, -1);
  ds_set_u8(kProvinceUnrestTarget, 3);
  DrawCounter counter;
  EXPECT_TRUE(run_unrest_events(recorder.callouts()));
  EXPECT_EQ(counter.draws(), 1);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_EQ(recorder.messages.back(), "Unrest grips P3.\nSend relief before the province rises!");
}

TEST_F(PrestigeAndEventsTest, ProvinceUnrestEventPicksARomanProvince) {
  for (int p = 1; p < kProvinceCount; ++p) Province(p).set_status(p == 3 || p == 8 || p == 20 ? 2 : 0);
  ds_set_u8(kProvinceUnrestChance, 100);
  for (int target_before : {0, 200}) {  // a target outside 1..26 is chosen anew
    ds_set_i16(kProvinceUnrestActive, 0);
    ds_set_u8(kProvinceUnrestTarget, static_cast<uint8_t>(target_before));
    seed_where([] {
      random_raw();
      random_raw();
      return random_below(3) == 1;  // the second Roman province
    });
    DrawCounter counter;
    EXPECT_TRUE(run_unrest_events(recorder.callouts()));
    EXPECT_EQ(counter.draws(), 3);
    EXPECT_EQ(ds_u8(kProvinceUnrestTarget), 8);
    EXPECT_EQ(recorder.messages.back(), "Unrest grips P8.\nSend relief before the province rises!");
  }
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 10);
  EXPECT_EQ(ds_u8(kProvinceUnrestChance), 100);
}

TEST_F(PrestigeAndEventsTest, ProvinceUnrestEventWithoutARomanProvinceIsCancelled) {
  for (int p = 1; p < kProvinceCount; ++p) Province(p).set_status(0);
  ds_set_u8(kProvinceUnrestChance, 100);
  EXPECT_FALSE(run_unrest_events(recorder.callouts()));
  EXPECT_EQ(ds_i16(kProvinceUnrestActive), 0);
  EXPECT_EQ(ds_u8(kProvinceUnrestTarget), 0);
  EXPECT_TRUE(recorder.messages.empty());

  ds_set_u8(kRomeUnrestChance, 0);
  ds_set_u8(kProvinceUnrestChance, 0);
  EXPECT_FALSE(run_unrest_events(recorder.callouts()));
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 5);  // the chances rise while nothing runs
  EXPECT_EQ(ds_u8(kProvinceUnrestChance), 5);
}

// A province that revolted or was taken can get no relief: its event ends at
// the next end of turn, names it no more, and lets the random events come.
TEST_F(PrestigeAndEventsTest, ProvinceUnrestEventEndsWhenItsTargetIsNoLongerRoman) {
  ds_set_i16(kProvinceUnrestActive, -1);
  ds_set_u8(kProvinceUnrestTarget, 4);
  ds_set_u8(kProvinceUnrestChance, 40);
  ds_set_u8(kRomeUnrestChance, 40);
  EXPECT_TRUE(run_unrest_events(recorder.callouts()));
  EXPECT_EQ(recorder.messages.back(), "Unrest grips P4.\nSend relief before the province rises!");

  Province(4).set_status(0);  // the province rose
  recorder.messages.clear();
  only_event(5);
  seed_where([] {
    random_below(100);  // the province event's draw
    return random_raw() <= 0x3333 && random_below(kRandomEventCount) == 5;
  });
  EXPECT_FALSE(run_unrest_events(recorder.callouts()));
  EXPECT_EQ(ds_i16(kProvinceUnrestActive), 0);
  EXPECT_EQ(ds_u8(kProvinceUnrestTarget), 0);
  EXPECT_EQ(ds_i16(kRomeUnrestActive), 0);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(ds_u8(kProvinceUnrestChance), 50);  // the chances rise as in any turn
  EXPECT_EQ(ds_u8(kRomeUnrestChance), 50);
  run_random_event(0, recorder.callouts());
  EXPECT_EQ(RandomEvent(5).done(), -1);
  EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST_F(PrestigeAndEventsTest, EventChoiceIsBounded) {
  only_event(-1);  // every kind is 2: nothing can be drawn
  seed_random(5);
  DrawCounter counter;
  EXPECT_EQ(choose_random_event(), -1);
  EXPECT_EQ(counter.draws(), 0);

  for (int i = 0; i < kRandomEventCount; ++i) {
    RandomEvent(i).set_kind(0);
    RandomEvent(i).set_done(-1);  // once-only events, all done
  }
  EXPECT_EQ(choose_random_event(), -1);
  RandomEvent(11).set_done(0);
  EXPECT_EQ(choose_random_event(), 11);

  only_event(-1);
  seed_for_event(-1);  // an event turn: the chance draw is made, nothing follows
  DrawCounter turn;
  run_random_event(0, recorder.callouts());
  EXPECT_EQ(turn.draws(), 1);
  EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(PrestigeAndEventsTest, TreasuryCodes) {
  struct Case {
    int code, treasury, income, after;
  } cases[] = {
      {127, 500, 300, 200},  {127, 100, 300, 65336},  // this turn's income, taken back modulo 65536
      {128, 500, 301, 350},  {0, 500, 300, 500},     {126, 65500, 0, 90},
      {130, 100, 0, 0},      {130, 200, 0, 74},     {255, 1, 0, 0},       {255, 2, 0, 1},
  };
  for (const Case& c : cases) {
    set_treasury(static_cast<uint16_t>(c.treasury));
    apply_treasury_code(static_cast<uint8_t>(c.code), static_cast<uint32_t>(c.income));
    EXPECT_EQ(treasury(), c.after) << c.code << " " << c.treasury;
  }
}

TEST_F(PrestigeAndEventsTest, TextEventAppliesItsEffectsBeforeItsMessage) {
  only_event(6);  // the demo's event 6: prestige -2, the income taken back
  set_prestige(40);
  set_treasury(1000);
  seed_for_event(6);
  uint16_t treasury_seen = 0;
  recorder.on_message = [&] { treasury_seen = treasury(); };
  run_random_event(300, recorder.callouts());
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"Corrupt tax collectors have made off\nwith this year's taxes!"});
  EXPECT_EQ(treasury_seen, 700);
  EXPECT_EQ(prestige(), 38);
  EXPECT_EQ(RandomEvent(6).done(), -1);  // marked, though repeatable

  struct Case {
    int delta, before, after;
  } clamps[] = {{10, 250, 256}, {-10, 5, 0}, {0, 300, 300}};
  for (const Case& c : clamps) {
    RandomEvent(6).set_prestige_delta(static_cast<int8_t>(c.delta));
    set_prestige(static_cast<int16_t>(c.before));
    seed_for_event(6);
    run_random_event(0, recorder.callouts());
    EXPECT_EQ(prestige(), c.after) << c.delta;
  }
}

TEST_F(PrestigeAndEventsTest, OnceOnlyEventComesOnce) {
  only_event(-1);
  RandomEvent(8).set_kind(0);
  seed_for_event(8);
  run_random_event(0, recorder.callouts());
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(prestige(), 10);
  EXPECT_EQ(choose_random_event(), -1);
}

TEST_F(PrestigeAndEventsTest, RankTitleEventNamesTheNextTitle) {
  only_event(kRankTitleEvent);
  set_rank(3);
  seed_for_event(kRankTitleEvent);
  run_random_event(0, recorder.callouts());
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"The people of Rome already\nhail you as Praetor!"});
  EXPECT_EQ(prestige(), 2);
}

class StormTest : public PrestigeAndEventsTest {
 protected:
  void SetUp() override {
    PrestigeAndEventsTest::SetUp();
    Fleet f(0);  // capacities 50, 75, 100
    f.set_status(0);
    f.set_position(30);
    f.set_ships(0, 15);
    f.set_ships(2, 100);
    f.set_cargo(3);
    Army a = raise_legion(3, 30);
    a.set_fleet(0);
    Fleet(1).set_status(1);
    Fleet(1).set_position(34);  // never hit
    Fleet(1).set_ships(1, 50);
  }
};

TEST_F(StormTest, StormSinksShipsAndCutsTheArmyAboard) {
  struct Case {
    int troops_b, troops_a_after, troops_b_after;
  } cases[] = {{300, 8450, 300}, {2500, 0, 2412}};
  for (const Case& c : cases) {
    SetUp();
    Army(3).set_troops_a(9000);
    Army(3).set_troops_b(static_cast<int16_t>(c.troops_b));
    only_event(kStormEvent);
    seed_for_event(kStormEvent, 10, 0);  // pct 10
    run_random_event(0, recorder.callouts());
    EXPECT_EQ(Fleet(0).ships(0), 13);  // 15 x 10 % is 1, which becomes 2
    EXPECT_EQ(Fleet(0).ships(2), 90);
    EXPECT_EQ(Fleet(1).ships(1), 50);
    EXPECT_EQ(recorder.messages.back(), "A storm at sea: 12 of your ships are lost.");
    // 13 x 50 + 90 x 100 = 9650 men can stay aboard.
    EXPECT_EQ(Army(3).troops_a(), c.troops_a_after);
    EXPECT_EQ(Army(3).troops_b(), c.troops_b_after);
    EXPECT_EQ(Fleet(0).men_per_ship(), (c.troops_a_after + 4 * c.troops_b_after) / 103);
  }
}

TEST_F(StormTest, StormThatSinksNothingIsSilentAndHasNoEffect) {
  only_event(kSmallStormEvent);
  RandomEvent(kSmallStormEvent).set_prestige_delta(5);
  RandomEvent(kSmallStormEvent).set_treasury_code(100);
  seed_for_event(kSmallStormEvent, 10, 0);  // pct 0
  set_treasury(7);
  run_random_event(0, recorder.callouts());
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(Fleet(0).ships(0), 15);
  EXPECT_EQ(prestige(), 0);
  EXPECT_EQ(treasury(), 7);
  EXPECT_EQ(RandomEvent(kSmallStormEvent).done(), -1);
}

TEST_F(PrestigeAndEventsTest, PlagueStrikesTheLegionsWhereTheFirstStands) {
  only_event(kPlagueEvent);
  raise_legion(0, 5).set_troops_a(1000);
  raise_legion(4, 5).set_troops_a(999);
  raise_legion(6, 6).set_troops_a(1000);
  seed_for_event(kPlagueEvent);
  run_random_event(0, recorder.callouts());
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"Plague breaks out among\nyour legions in P5."});
  EXPECT_EQ(Army(0).troops_a(), 900);
  EXPECT_EQ(Army(4).troops_a(), 900);
  EXPECT_EQ(Army(6).troops_a(), 1000);

  destroy_army(0);  // slot 0 gone: the plague finds no one, though others stand
  seed_for_event(kPlagueEvent);
  run_random_event(0, recorder.callouts());
  EXPECT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(Army(4).troops_a(), 900);
}

TEST_F(PrestigeAndEventsTest, WholeTurnDrawsInTheGamesOrder) {
  set_turn(10);
  only_event(kStormEvent);
  Fleet(0).set_status(0);
  Fleet(0).set_position(28);
  Fleet(0).set_ships(1, 40);
  // The hordes' spawn and raider draws (no horde to move), Rome's and the
  // province's draws miss (chances 0), the event comes, the choice takes as
  // many draws as it needs, then the storm's strength.
  int choice_draws = 0;
  seed_where([&] {
    random_raw();
    random_raw();
    random_raw();
    random_raw();
    if (random_raw() > 0x3333) return false;
    for (choice_draws = 1; random_below(kRandomEventCount) != kStormEvent; ++choice_draws) {
    }
    random_below(10);
    return choice_draws > 1;
  });
  DrawCounter counter;
  run_end_of_turn(recorder.callouts());
  EXPECT_EQ(counter.draws(), 2 + 3 + choice_draws + 1);
  EXPECT_EQ(recorder.log.front(), "redraw");
  EXPECT_EQ(recorder.log.size(), 2u);
  EXPECT_LT(Fleet(0).ships(1), 40);
}

}  // namespace

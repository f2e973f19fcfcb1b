// The strategic map loop: the screen on which the campaign is played.
#pragma once
#include <functional>

// The screens the loop enters that later modules build. Empty members take
// the game's own; tests put recorders in.
struct CampaignCallouts {
  std::function<void()> end_of_turn;
  std::function<void(int province_index)> province_screen;
  std::function<void(int position)> fleet_orders;
  std::function<void(int army)> move_order;  // the prompt, then the order
  std::function<void()> ending;
};

// Shows the map and turns clicks and keys into orders until the campaign is
// lost, won (after the ending), quit, or the window is closed.
void run_campaign(const CampaignCallouts& callouts = {});

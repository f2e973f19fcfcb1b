// The foe's decisions and the player's orders in the pause of a land battle.
#pragma once
#include <cstdint>

// Points the unit's first move at the nearest enemy still in the battle.
void ai_target_nearest_enemy(int unit);
// A foe unit holding its tactic may start seeking the enemy (from step 16 on).
void foe_attack_test(int unit);
// The foe's count of steps without an active move, at the end of every step.
void count_foe_idle_steps();
// The pause button under the cursor (key 0) or of a letter key; 4 for none.
int battle_button_hit(int32_t key);
// The first unit in the cells around (x, y); 0 for none.
int find_unit_near_cell(int x, int y);
// The unit's queued moves as lines of dots, and a commander's command circle.
void draw_unit_orders(int unit);
// The pause with its buttons and orders; returns when the battle resumes.
void run_battle_pause();

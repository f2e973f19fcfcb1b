// The end of a land battle: the survivors, the write-back into the army, the
// horde or the province, the report and the release of the resources.
#pragma once

// The report is set about this row; its figures stand on fixed rows, level
// with the text's last two lines: the losses, then the survivors.
constexpr int kReportMiddleRow = 99;
constexpr int kReportLossRow = 138, kReportSurvivorRow = 149;

struct BattleSurvivors {
  int foe_b = 0, foe_a = 0, foe_kind1 = 0;
  int player_b = 0, player_a = 0;
  bool player_won = false;
};

// Counts the men of every unit still holding men; the player won when one of
// its units still fights.
BattleSurvivors count_survivors();
// The outcome after the last step: write-back, report, counters. True for a win.
bool finish_land_battle();
// The write-back of the foe's values into the province or the horde (also
// after quitting) and the release of everything the battle loaded.
void write_back_foe(bool player_won);
void free_battle_resources();

// The end of a land battle: the survivors, the write-back into the army, the
// horde or the province, the report and the release of the resources.
#pragma once

// The report's box is sized to its text and set about this row. Its figures
// are drawn on fixed rows whatever the text: the losses, then the survivors,
// the player's ending at column 120 and the foe's from column 196. They stand
// level with lines of the text only where the text puts lines on those rows,
// as the demo's does with its last two, "lost" and "left".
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

// The game menu of the strategic map: Save, Load, New game, About,
// Difficulty and Quit.
#pragma once

// What the campaign loop does after the menu.
enum class GameMenuOutcome { kContinue, kEndCampaign };

// Stops the music, shows the menu over the screen and runs the chosen entry.
// kEndCampaign only for Quit answered yes.
GameMenuOutcome run_game_menu();

// The entries, callable on their own.
void save_game_entry();
void load_game_entry();
// Applies "newgame.lzw" of the main archive; false, silently and with the
// campaign unchanged, when it is missing or does not fit the save table.
bool start_new_game();
void show_about_box();

// The About box's text: the program's name and its version.
constexpr const char* kAboutText = "Orvanta\n\nVersion 0.1.0";

#include "engine/saved_games.h"

// Stand-in until the saved-game reader lands: nothing is accepted.
bool load_saved_game(std::string_view) { return false; }

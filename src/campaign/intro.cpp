#include "campaign/intro.h"

// Stand-in until the intro lands: nothing is shown.
void run_intro() {}

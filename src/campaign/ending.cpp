#include "campaign/ending.h"

// Stand-in until the ending lands: nothing is shown.
void run_ending_sequence() {}

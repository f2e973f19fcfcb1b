#include "provinces/province_screen_stand_in.h"

// STAND-IN: no province screen yet.
void run_province_screen(int) {}

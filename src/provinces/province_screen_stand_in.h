// STAND-IN until the province and Rome screen lands: returns at once.
#pragma once

// The management screen of Roman province 0..26 (0: Rome).
void run_province_screen(int province_index);

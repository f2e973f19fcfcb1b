#pragma once
// The strategic map loop; returns when the player quits or the campaign ends.
void run_campaign();

#pragma once
// The career summary, triumph and closing captions of a won campaign.
void run_ending_sequence();

#pragma once
// The opening sequence before the campaign.
void run_intro();

// The talks with a province that is not Roman: a province in revolt is fought
// at once; any other gets the talks screen (its picture strip and leader, the
// text panel and a scout report) and then the dialogue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bytes.h"
#include "engine/sprites.h"

constexpr size_t kRevoltMessageLimit = 255;
constexpr size_t kScoutEntryLimit = 299;
constexpr size_t kScoutSentenceLimit = 399;

// What the talks hold from the scene to their end.
struct TalksResources {
  Bytes phrases;  // the province's phrase table; empty when missing
  SpriteBank tab;
  SpriteBank love1;
  SpriteBank love2;
};
extern TalksResources talks_resources;

// True when the province (0..26, not Roman) was conquered or allied.
bool negotiate_with_province(int army, int province_index);

// The scout report's two sentences for province p.
std::string scout_first_sentence(int province_index);
std::string scout_second_sentence(int province_index);

// Frees what the talks hold and puts the panel back at its first line.
void reset_talks_state();

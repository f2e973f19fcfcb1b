// The talks of the demo: the tables and texts of the dialogue in the image,
// and the archive "MNEGO" with the scene pictures, the leaders, the panel
// decorations, the scout report and a phrase table for every province.
#pragma once
#include <string>
#include <vector>

#include "gamedata/archive_writer.h"
#include "gamedata/image_builder.h"

namespace gamedata {

// Option codes of the demo's replies.
enum DemoReply : uint8_t {
  kDemoLeave = 0,
  kDemoWar = 1,
  kDemoPeace = 2,
  kDemoPraise = 3,
  kDemoThreaten = 4,
  kDemoFriendship = 5,
  kDemoStay = 6,
  kDemoFarewell = 7,
  kDemoEmbrace = 8,
  kDemoDepart = 9,
  kDemoGifts = 14,
  kDemoTreaty = 15,
};
// Dialogue states of the demo besides the fixed ones, each named by the reply
// its phrase answers, so that the leader answers what the player said.
constexpr uint8_t kDemoPeaceHeard = 4;          // listening
constexpr uint8_t kDemoThreatResented = 5;      // angry
constexpr uint8_t kDemoPraiseWelcomed = 6;      // warm
constexpr uint8_t kDemoPeaceScorned = 7;        // angry
constexpr uint8_t kDemoPraiseDoubted = 8;       // listening
constexpr uint8_t kDemoFriendshipDoubted = 9;   // listening
constexpr uint8_t kDemoFriendshipWelcomed = 10; // warm
constexpr uint8_t kDemoCourting = 16;

// The phrase entries of province p, one per dialogue state.
std::vector<std::string> demo_phrases(int province_index);

void write_demo_talks(ImageBuilder& image);
// "MNEGO": pictures, banks and phrase tables.
void add_talks_members(ArchiveBuilder& mnego);

}  // namespace gamedata

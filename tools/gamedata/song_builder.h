// Builds song members: a 43-byte header (first event, title, the MIDI channel
// of each synthesiser channel) and an event stream of status bytes, data
// bytes and one delay byte per event, ending in a loop or an end marker.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bytes.h"

namespace gamedata {

using ChannelMap = std::array<uint8_t, 9>;

// Events placed at absolute ticks; build() orders them and writes the delays,
// using running status wherever the player would read it as such.
class SongBuilder {
 public:
  explicit SongBuilder(const ChannelMap& channels, std::string_view title = {});

  void note_on(uint32_t tick, uint8_t channel, uint8_t note, uint8_t velocity);
  void note_off(uint32_t tick, uint8_t channel, uint8_t note);
  // A note held for `length` ticks.
  void note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t note, uint8_t velocity = 100);
  void program(uint32_t tick, uint8_t channel, uint8_t program);
  void bend(uint32_t tick, uint8_t channel, uint16_t value);  // 8192 = none
  void controller(uint32_t tick, uint8_t channel, uint8_t number, uint8_t value);

  // The stream ends at `length` ticks: looping back to the start, or stopping.
  Bytes build(uint32_t length, bool loop) const;

 private:
  struct Event {
    uint32_t tick;
    uint32_t order;
    uint8_t status;
    uint8_t data1, data2;
    uint8_t data_count;
  };
  void add(uint32_t tick, uint8_t status, uint8_t d1, uint8_t d2, uint8_t count);
  ChannelMap channels_;
  std::string title_;
  std::vector<Event> events_;
};

// A header for a hand-written event stream that starts at byte 43.
Bytes song_header(const ChannelMap& channels);

// The demo's songs. Member base names, in the order of demo_song_names().
const std::vector<const char*>& demo_song_names();
Bytes demo_song(std::string_view name);
// Nine MIDI channels, one per synthesiser channel; every tick each one changes
// program, bends and strikes a note (with stealing). Loops.
Bytes stress_song();

}  // namespace gamedata

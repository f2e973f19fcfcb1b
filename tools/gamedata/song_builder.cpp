/*
 * Turns timed MIDI-style events into the song member format and defines the demo songs. Callers
 * queue events at absolute ticks through SongBuilder's note, program, bend and controller methods.
 * build() sorts a copy of them, writes the header and title, then writes each event's bytes
 * followed by a one-byte delay to the next event, padding longer waits, and ends with 0xFC and a
 * loop flag. The demo songs share helpers that place melodies, chords and drum bars on an
 * eighth-note grid of kBeat ticks.
 */
#include "gamedata/song_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "gamedata/driver_builder.h"

namespace gamedata {

namespace {

constexpr size_t kHeaderSize = 43;
constexpr size_t kTitleStart = 2;
// Titles fill bytes 2..33 and are cut to 32 characters; the channel map takes bytes 34..42.
constexpr size_t kChannelMapStart = 34;
constexpr uint32_t kMaxDelay = 255;
// MIDI channel no synthesiser channel serves in the demo songs: its
// controller events pad waits longer than one delay byte.
constexpr uint8_t kPadChannel = 15;

}  // namespace

Bytes song_header(const ChannelMap& channels) {
  Bytes header(kHeaderSize, 0);
  // Byte 0 holds 43, the header size, which is where the event stream begins; header bytes the
  // title leaves unused stay 0.
  header[0] = static_cast<uint8_t>(kHeaderSize);
  for (size_t i = 0; i < 9; ++i) header[kChannelMapStart + i] = channels[i];
  return header;
}

SongBuilder::SongBuilder(const ChannelMap& channels, std::string_view title) : channels_(channels), title_(title) {}

void SongBuilder::add(uint32_t tick, uint8_t status, uint8_t d1, uint8_t d2, uint8_t count) {
  // order is the insertion index; the stable sort in build() keeps same-tick events in this order,
  // except that note-offs move ahead.
  events_.push_back({tick, static_cast<uint32_t>(events_.size()), status, d1, d2, count});
}

void SongBuilder::note_on(uint32_t tick, uint8_t channel, uint8_t note, uint8_t velocity) {
  add(tick, static_cast<uint8_t>(0x90 | channel), note, velocity, 2);
}
void SongBuilder::note_off(uint32_t tick, uint8_t channel, uint8_t note) {
  add(tick, static_cast<uint8_t>(0x80 | channel), note, 0, 2);
}
void SongBuilder::note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t note, uint8_t velocity) {
  note_on(tick, channel, note, velocity);
  note_off(tick + length, channel, note);
}
void SongBuilder::program(uint32_t tick, uint8_t channel, uint8_t program) {
  add(tick, static_cast<uint8_t>(0xC0 | channel), program, 0, 1);
}
void SongBuilder::bend(uint32_t tick, uint8_t channel, uint16_t value) {
  // The 14-bit value is sent low 7 bits first: 8492 gives data bytes 0x2C and 0x42.
  add(tick, static_cast<uint8_t>(0xE0 | channel), value & 0x7F, (value >> 7) & 0x7F, 2);
}
void SongBuilder::controller(uint32_t tick, uint8_t channel, uint8_t number, uint8_t value) {
  add(tick, static_cast<uint8_t>(0xB0 | channel), number, value, 2);
}

Bytes SongBuilder::build(uint32_t length, bool loop) const {
  std::vector<Event> events = events_;
  // Note-offs first within a tick, so a repeated note is struck again.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return (a.status & 0xF0) == 0x80 && (b.status & 0xF0) != 0x80;
  });
  if (events.empty()) throw std::logic_error("a song needs events");
  // After sorting, the last event has the largest tick, so requiring it to be below length makes
  // the final delay, length minus that tick, at least 1.
  if (events.back().tick >= length) throw std::logic_error("song events past its length");

  Bytes out = song_header(channels_);
  for (size_t i = 0; i < title_.size() && kTitleStart + i < kChannelMapStart; ++i)
    out[kTitleStart + i] = static_cast<uint8_t>(title_[i]);

  uint8_t running = 0;
  bool skipping = false;
  auto emit = [&](uint8_t status, uint8_t d1, uint8_t d2, uint8_t count) {
    // After a controller the player skips running-status data: restate the status.
    if (status != running || skipping) out.push_back(status);
    out.push_back(d1);
    if (count == 2) out.push_back(d2);
    running = status;
    uint8_t kind = status & 0xF0;
    // Note-off, note-on and program change clear skipping, a bend leaves it as it was, and any
    // other kind, such as a controller, sets it. For example, controller, bend, bend writes the
    // status byte for both bends.
    if (kind != 0xE0) skipping = kind != 0x80 && kind != 0x90 && kind != 0xC0;
  };
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    emit(e.status, e.data1, e.data2, e.data_count);
    // The last event waits out the rest of the song, up to length.
    uint32_t next = i + 1 < events.size() ? events[i + 1].tick : length;
    uint32_t wait = next - e.tick;
    // Waits over 255 are split: 600 writes 255, a pad controller, 255, a pad controller, then 90.
    // Each pad is a zero controller on channel 15, so it also makes the next event restate its
    // status.
    while (wait > kMaxDelay) {
      out.push_back(kMaxDelay);
      wait -= kMaxDelay;
      emit(static_cast<uint8_t>(0xB0 | kPadChannel), 0, 0, 2);
    }
    out.push_back(static_cast<uint8_t>(wait));
  }
  // 0xFC ends the stream; the byte after it is 0x80 to loop back or 0x00 to stop.
  out.push_back(0xFC);
  out.push_back(loop ? 0x80 : 0x00);
  return out;
}

namespace {

constexpr uint32_t kBeat = 18;  // ticks of an eighth note, about 120 crotchets a minute

// A melody as (note, eighths) pairs; 0 is a rest. Returns the length in ticks.
uint32_t melody(SongBuilder& s, uint32_t start, uint8_t channel, std::initializer_list<std::pair<int, int>> notes,
                uint8_t velocity = 100) {
  uint32_t t = start;
  for (auto [n, eighths] : notes) {
    uint32_t len = static_cast<uint32_t>(eighths) * kBeat;
    // Each note is cut 2 ticks short so repeated pitches are separated: two eighths give 36 ticks,
    // held for 34. A pitch of 0 only advances time.
    if (n > 0) s.note(t, len - 2, channel, static_cast<uint8_t>(n), velocity);
    t += len;
  }
  return t - start;
}

// Programs for MIDI channels 0, 1, ... at the start.
void programs(SongBuilder& s, std::initializer_list<uint8_t> list) {
  uint8_t channel = 0;
  for (uint8_t program : list) s.program(0, channel++, program);
}

void drum_bar(SongBuilder& s, uint32_t start) {
  // Eight eighths on MIDI channel 9: one drum note on eighths 0 and 4, another on 2 and 6, and a
  // short third note on every eighth.
  for (uint32_t i = 0; i < 8; ++i) {
    uint32_t t = start + i * kBeat;
    if (i % 4 == 0) s.note(t, 6, 9, 36, 120);
    if (i % 4 == 2) s.note(t, 6, 9, 38, 110);
    s.note(t, 3, 9, 42, 70);
  }
}

void chord(SongBuilder& s, uint32_t t, uint32_t len, uint8_t channel, std::initializer_list<int> notes) {
  for (int n : notes) s.note(t, len, channel, static_cast<uint8_t>(n), 80);
}

Bytes theme() {
  // Channels 0, 1: melody; 2: bass; 3..5: chords; 6..8: drums.
  SongBuilder s({0, 0, 1, 2, 2, 2, 9, 9, 9}, "Orvanta theme");
  programs(s, {kBrass, kBass, kStrings});
  // A bar is 8 eighths, or 144 ticks; the melody's 40 eighths fill the five bars of the 720-tick
  // song.
  uint32_t bar = 8 * kBeat;
  melody(s, 0, 0, {{67, 2}, {72, 2}, {74, 1}, {76, 1}, {77, 2}, {76, 3}, {74, 1}, {72, 2}, {71, 2},
                   {72, 4}, {67, 2}, {64, 2}, {65, 2}, {67, 2}, {69, 2}, {71, 2}, {72, 8}});
  const int roots[5] = {48, 53, 55, 43, 48};
  for (uint32_t b = 0; b < 5; ++b) {
    int r = roots[b];
    // Bass on MIDI channel 1 plays four quarter notes, alternating the root and five semitones
    // below it; root 48 gives 48, 43, 48, 43.
    for (uint32_t q = 0; q < 4; ++q) s.note(b * bar + q * 2 * kBeat, 2 * kBeat - 3, 1, static_cast<uint8_t>(r - (q % 2) * 5));
    chord(s, b * bar, bar - 4, 2, {r + 12, r + 16, r + 19});
    drum_bar(s, b * bar);
  }
  return s.build(5 * bar, true);
}

Bytes march() {
  SongBuilder s({0, 1, 1, 2, 2, 3, 9, 9, 9}, "March");
  programs(s, {kLead, kOrgan, kBass, kBell});
  uint32_t bar = 8 * kBeat;
  melody(s, 0, 0, {{60, 1}, {60, 1}, {60, 1}, {64, 1}, {67, 2}, {67, 2}, {69, 1}, {67, 1}, {65, 1}, {64, 1},
                   {62, 4}, {62, 1}, {62, 1}, {62, 1}, {65, 1}, {69, 2}, {69, 2}, {71, 1}, {69, 1}, {67, 1},
                   {65, 1}, {64, 4}});
  const int roots[4] = {48, 43, 43, 48};
  for (uint32_t b = 0; b < 4; ++b) {
    int r = roots[b];
    chord(s, b * bar, bar / 2 - 2, 1, {r + 16, r + 19});
    chord(s, b * bar + bar / 2, bar / 2 - 2, 1, {r + 16, r + 19});
    // Bass alternates an octave below the root with seven semitones above that; root 48 gives 36,
    // 43, 36, 43.
    for (uint32_t q = 0; q < 4; ++q) s.note(b * bar + q * 2 * kBeat, kBeat, 2, static_cast<uint8_t>(r - 12 + (q % 2) * 7));
    s.note(b * bar, 2 * kBeat, 3, static_cast<uint8_t>(r + 24), 60);
    drum_bar(s, b * bar);
  }
  // A slow pitch wobble on the bell, for the bend path.
  for (uint32_t t = 0; t < 2 * kBeat; t += 4) s.bend(t, 3, static_cast<uint16_t>(8192 + (t % 8 == 0 ? 300 : -300)));
  // The bend returns to 8192, the centre, after swinging 300 either side every 4 ticks.
  s.bend(2 * kBeat, 3, 8192);
  return s.build(4 * bar, true);
}

Bytes calm() {
  SongBuilder s({0, 0, 0, 1, 1, 1, 2, 2, 3}, "Calm");
  programs(s, {kPad, kFlute, kChoir, kHarp});
  uint32_t bar = 16 * kBeat;
  const int roots[4] = {57, 53, 48, 55};
  for (uint32_t b = 0; b < 4; ++b) {
    int r = roots[b];
    chord(s, b * bar, bar - 6, 0, {r, r + 4, r + 7});
    // Arpeggio an octave up, rising 3 semitones each quarter: root 57 gives 69, 72, 75, 78, then
    // repeats.
    for (uint32_t i = 0; i < 8; ++i) s.note(b * bar + i * 2 * kBeat, kBeat, 3, static_cast<uint8_t>(r + 12 + (i % 4) * 3), 70);
    s.note(b * bar, bar - 6, 2, static_cast<uint8_t>(r - 12), 70);
  }
  melody(s, 0, 1, {{76, 6}, {74, 2}, {72, 8}, {69, 6}, {72, 2}, {74, 8}, {72, 4}, {71, 4}, {67, 8}, {71, 8}, {74, 8}}, 90);
  return s.build(4 * bar, true);
}

Bytes fanfare() {
  SongBuilder s({0, 0, 0, 1, 1, 2, 9, 9, 9}, "Fanfare");
  programs(s, {kBrass, kBrass, kBass});
  // Both lines are 15 eighths long (270 ticks), and their last notes are released at tick 268,
  // inside the 288-tick length.
  melody(s, 0, 0, {{60, 1}, {64, 1}, {67, 1}, {72, 3}, {67, 1}, {72, 8}});
  melody(s, 0, 1, {{48, 3}, {55, 3}, {60, 9}}, 90);
  s.note(0, 14 * kBeat, 2, 36, 110);
  drum_bar(s, 0);
  s.note(8 * kBeat, 4, 9, 36, 127);
  return s.build(16 * kBeat, false);  // plays once and stops
}

}  // namespace

const std::vector<const char*>& demo_song_names() {
  static const std::vector<const char*> names = {"theme", "march", "calm", "fanfare"};
  return names;
}

Bytes demo_song(std::string_view name) {
  if (name == "theme") return theme();
  if (name == "march") return march();
  if (name == "calm") return calm();
  if (name == "fanfare") return fanfare();
  // stress is built here even though demo_song_names() does not list it.
  if (name == "stress") return stress_song();
  throw std::logic_error("no demo song " + std::string(name));
}

Bytes stress_song() {
  SongBuilder s({0, 1, 2, 3, 4, 5, 6, 7, 8}, "Stress");
  constexpr uint32_t kTicks = 240;
  const uint8_t programs[] = {kSweep, kStrings, kFlute, kPad, kLead, kBell, kSnare, kHarp, kChoir, kOrgan, kHiHat};
  for (uint32_t t = 0; t < kTicks; ++t) {
    for (uint8_t c = 0; c < 9; ++c) {
      // k mixes tick and channel so that programs, notes, velocities and bends vary: t=0 and c=1
      // give k=13, program index 2, note 41 and velocity 53.
      uint32_t k = t * 7 + c * 13;
      s.program(t, c, programs[k % sizeof programs]);
      // A second note while the first still sounds: the channel is stolen.
      s.note_on(t, c, static_cast<uint8_t>(36 + (k * 5) % 60), static_cast<uint8_t>(40 + k % 88));
      // Every third tick releases the note struck on the previous tick, whose k was 7 less; the
      // other notes get no note-off.
      if (t % 3 == 2) s.note_off(t, c, static_cast<uint8_t>(36 + ((k - 7) * 5) % 60));
      s.bend(t, c, static_cast<uint16_t>((k * 977) % 16384));
    }
  }
  return s.build(kTicks, true);
}

}  // namespace gamedata

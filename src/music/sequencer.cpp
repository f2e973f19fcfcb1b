/*
 * Plays a song by stepping its event stream once per tick: sequencer_tick reads status bytes (kept
 * as running status for data-only events), dispatch_event turns each event into synthesiser
 * writes, and a delay byte after each event says how many ticks to wait. Synthesiser channels are
 * matched to events through channel_midi_map, and the per-channel tables track which note each
 * channel holds and for how long. switch_to_song must run before ticks do anything, and
 * clear_sequencer_state returns everything to the no-song state.
 */
#include "music/sequencer.h"

#include <utility>

#include "music/driver_image.h"

uint8_t music_playing = 0;
Bytes song_data;
uint64_t song_len = 0;
uint32_t song_pos = 0;
int32_t song_loop_pos = 0;
int32_t seq_delay = 0;
uint32_t status_kind = 0;
uint32_t status_channel = 0;
uint8_t skip_data = 0;
int32_t channel_midi_map[kOplChannels];
uint8_t channel_in_use[kOplChannels];
int32_t channel_note[kOplChannels];
uint32_t channel_age[kOplChannels];
double tick_accumulator = 0.0;

namespace {

bool at_end() { return song_pos >= song_len; }

// The next data byte; past the end of the song it reads as the loop marker.
uint32_t read_data() {
  // A truncated event therefore gets 0xFC as its missing data bytes.
  if (at_end()) return kLoopMarker;
  return song_data[song_pos++];
}

uint16_t note_fnum(int ch, uint32_t note, uint32_t midi_channel) {
  // Drums use the driver's fixed pitch for the synthesiser channel, and melodic notes add the
  // channel's transpose. Either value is doubled into a two-byte table index and wrapped to
  // 0..255: note 60 with transpose 12 gives index 144.
  uint32_t index = midi_channel == kDrumChannel ? 2 * driver_u8(kDriverDrumPitch + ch)
                                                : 2 * (note + static_cast<uint32_t>(channel_transpose[ch]));
  return driver_note_entry(index & 0xFF);
}

bool serves(int ch, uint32_t midi_channel) { return channel_midi_map[ch] == static_cast<int32_t>(midi_channel); }

// Only the first serving channel that holds note k is released. Its pitch stays, and only the key
// bit drops.
void note_off(uint32_t c, uint32_t k) {
  for (int ch = 0; ch < kOplChannels; ++ch) {
    if (!serves(ch, c) || channel_note[ch] != static_cast<int32_t>(k)) continue;
    channel_in_use[ch] = 0;
    channel_note[ch] = 0;
    channel_age[ch] = 0;
    set_channel_note(ch, note_fnum(ch, k, c), 0, 0);
    return;
  }
}

// The channel for a new melodic note: the lowest free one, else the one
// holding the oldest note (ages above 0 only); -1 drops the note.
int choose_melodic_channel(uint32_t c) {
  for (int ch = 0; ch < kOplChannels; ++ch)
    if (serves(ch, c) && !channel_in_use[ch]) return ch;
  int oldest = -1;
  for (int ch = 0; ch < kOplChannels; ++ch)
    if (serves(ch, c) && channel_age[ch] > 0 && (oldest < 0 || channel_age[ch] > channel_age[oldest])) oldest = ch;
  if (oldest >= 0) {
    write_opl_register(0xA0 + oldest, 0);
    write_opl_register(0xB0 + oldest, 0);  // keys the old note off
    channel_a0_base[oldest] = 0;
    channel_b0_base[oldest] = 0;
    channel_age[oldest] = 0;
  }
  return oldest;
}

void note_on(uint32_t c, uint32_t k, uint32_t v) {
  int chosen = -1;
  if (c != kDrumChannel) {
    chosen = choose_melodic_channel(c);
  } else {
    for (int ch = 0; ch < kOplChannels && chosen < 0; ++ch)
      if (serves(ch, c) && driver_u8(kDriverDrumNote + ch) == k) chosen = ch;
  }
  if (chosen < 0) return;
  channel_in_use[chosen] = 1;
  channel_note[chosen] = static_cast<int32_t>(k);
  set_channel_note(chosen, note_fnum(chosen, k, c), v, kKeyOn);
}

void program_change(uint32_t c, uint32_t program) {
  if (c == kDrumChannel) return;
  for (int ch = 0; ch < kOplChannels; ++ch)
    if (serves(ch, c)) set_channel_instrument(ch, program);
}

void pitch_bend(uint32_t c, uint32_t bend) {
  for (int ch = 0; ch < kOplChannels; ++ch) {
    if (!serves(ch, c) || !channel_in_use[ch]) continue;
    // The bend is a 14-bit value centred on 8192, and f >> 13 scales fnum by bend/8192. Fnum 0x200
    // at bend 8192 gives 0x00 for A0, and f >> 21 = 2 goes into B0's low bits beside the base's
    // block and key bits.
    uint32_t f = (((channel_b0_base[ch] & 3) << 8) | channel_a0_base[ch]) * bend;
    write_opl_register(0xA0 + ch, (f >> 13) & 0xFF);
    write_opl_register(0xB0 + ch, ((channel_b0_base[ch] & 0xFC) | (f >> 21)) & 0xFF);
  }
}

// One event of the running status; its data bytes start at song_pos.
void dispatch_event() {
  // A pitch bend leaves skip mode as it was, and every other event clears it.
  if (status_kind != 0xE0) skip_data = 0;
  switch (status_kind) {
    case 0x90: {
      uint32_t k = read_data();
      // A velocity byte missing at the end keeps the event a note-on rather than a note-off.
      bool velocity_present = !at_end();
      uint32_t v = read_data();
      if (velocity_present && v == 0) {
        note_off(status_channel, k);
      } else {
        note_on(status_channel, k, v);
      }
      break;
    }
    case 0x80: {
      uint32_t k = read_data();
      read_data();
      note_off(status_channel, k);
      break;
    }
    case 0xC0:
      program_change(status_channel, read_data());
      break;
    case 0xE0: {
      uint32_t low = read_data();
      uint32_t high = read_data();
      pitch_bend(status_channel, low + 128 * high);
      break;
    }
    // Unknown statuses always take two data bytes, and later data-only events are then skipped two
    // bytes at a time.
    default:  // controllers, pressure, system: two data bytes, and skip what follows
      read_data();
      read_data();
      skip_data = 1;
      break;
  }
}

void stop_song() { music_playing = 0; }

}  // namespace

bool song_member_valid(const Bytes& member) { return member.size() >= kSongHeaderSize; }

void switch_to_song(Bytes& member) {
  std::swap(song_data, member);
  song_len = song_data.size();
  // The first two bytes, little-endian, give both the first event and the loop point.
  song_pos = le_u16(song_data.data());
  song_loop_pos = static_cast<int32_t>(song_pos);
  for (int ch = 0; ch < kOplChannels; ++ch) channel_midi_map[ch] = song_data[kSongChannelMap + ch];
  for (int ch = 0; ch < kOplChannels; ++ch) {
    channel_note[ch] = 0;
    channel_age[ch] = 0;
    channel_car_level[ch] = 0;
    channel_transpose[ch] = 0;
    channel_a0_base[ch] = 0;
    channel_b0_base[ch] = 0;
    channel_in_use[ch] = 0;
  }
  // Drum channels get their programs from the driver only after the register reset, so the reset
  // cannot overwrite them.
  reset_opl();
  for (int ch = 0; ch < kOplChannels; ++ch)
    if (serves(ch, kDrumChannel)) set_channel_instrument(ch, driver_u8(kDriverDrumProgram + ch));
  seq_delay = 0;
  status_kind = 0;
  status_channel = 0;
  skip_data = 0;
  music_playing = 1;
}

void sequencer_tick() {
  for (int ch = 0; ch < kOplChannels; ++ch)
    if (channel_in_use[ch]) channel_age[ch] = (channel_age[ch] + 1) & 0xFFFF;
  if (seq_delay > 0) {
    --seq_delay;
    return;
  }
  for (uint32_t events = 1;; ++events) {
    // A runaway tick (such as zero delays looping forever) and running off the end both stop the
    // song.
    if (events > kMaxEventsPerTick || at_end()) return stop_song();
    uint32_t b = song_data[song_pos];
    if (b == kLoopMarker) {
      ++song_pos;
      // A loop marker must be followed by 0x80. The jump back reads on in the same tick without a
      // delay byte.
      if (at_end() || song_data[song_pos] != 0x80) return stop_song();
      song_pos = static_cast<uint32_t>(song_loop_pos);
      continue;
    }
    if (b >= 0x80) {
      status_kind = b & 0xF0;
      status_channel = b & 0x0F;
      ++song_pos;
      dispatch_event();
    } else if (skip_data) {
      read_data();
      read_data();
    } else {
      dispatch_event();
    }
    // The delay byte: 0 reads on in this tick, n waits n ticks.
    if (at_end()) {
      // The next tick after this wait finds the end and stops the song.
      seq_delay = kMissingDelayTicks;
      return;
    }
    uint32_t delay = song_data[song_pos++];
    if (delay > 0) {
      // Delay 3 sets 2: two ticks count down and the third reads on, so this tick counts as one.
      seq_delay = static_cast<int32_t>(delay) - 1;
      return;
    }
  }
}

void clear_sequencer_state() {
  music_playing = 0;
  // Swapping with an empty buffer releases the song's storage rather than only clearing it.
  Bytes().swap(song_data);
  song_len = 0;
  song_pos = 0;
  song_loop_pos = 0;
  seq_delay = 0;
  status_kind = 0;
  status_channel = 0;
  skip_data = 0;
  for (int ch = 0; ch < kOplChannels; ++ch) {
    channel_midi_map[ch] = 0;
    channel_in_use[ch] = 0;
    channel_note[ch] = 0;
    channel_age[ch] = 0;
  }
  tick_accumulator = 0.0;
}

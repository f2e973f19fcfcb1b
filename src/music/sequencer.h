// The song sequencer: steps a song's MIDI-like event stream once a tick on the
// audio thread and turns its events into synthesiser writes.
//
// Song member: u16 start (first event, also the loop point), bytes 34..42 the
// MIDI channel served by synthesiser channel 0..8, then the event stream.
#pragma once
#include <cstdint>

#include "engine/bytes.h"
#include "music/opl_synth.h"

constexpr size_t kSongHeaderSize = 43;
constexpr size_t kSongChannelMap = 34;
constexpr uint32_t kDrumChannel = 9;
constexpr uint32_t kMaxEventsPerTick = 100000;
constexpr int32_t kMissingDelayTicks = 251;
constexpr uint8_t kLoopMarker = 0xFC;

// Shared with the audio thread: the game thread touches these only inside the
// audio-device lock (or when no device is open).
extern uint8_t music_playing;
extern Bytes song_data;
extern uint64_t song_len;
extern uint32_t song_pos;
extern int32_t song_loop_pos;
extern int32_t seq_delay;
extern uint32_t status_kind;
extern uint32_t status_channel;
extern uint8_t skip_data;
extern int32_t channel_midi_map[kOplChannels];
extern uint8_t channel_in_use[kOplChannels];
extern int32_t channel_note[kOplChannels];
extern uint32_t channel_age[kOplChannels];
extern double tick_accumulator;

// False for a member too short to hold the header.
bool song_member_valid(const Bytes& member);
// Takes the member as the current song and starts it from its first event
// (the synthesiser is reset and the drum programs set). The caller holds the
// audio lock; the previous song buffer comes back in `member` so it can be
// released after the lock.
void switch_to_song(Bytes& member);
// One tick of the sequencer.
void sequencer_tick();
// The sequencer back to its start-up state (no song).
void clear_sequencer_state();

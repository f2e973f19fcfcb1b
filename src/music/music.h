// Starting and stopping the game's songs (game thread).
#pragma once
#include <cstdint>

#include "engine/bytes.h"

constexpr uint16_t kSongTable = 0x3EF0;  // 17 entries: u16 name offset, u16 archive number
constexpr uint32_t kSongCount = 17;
constexpr uint32_t kNoSong = 255;
constexpr uint32_t kModuleArchiveCount = 10;
constexpr size_t kSongMemberNameLimit = 31;

constexpr const char* module_archive_names[kModuleArchiveCount] = {
    "MRACE", "BATLVGA", "BATL", "ZELK", "MINIT", "MMAP", "MGLAD", "MNEGO", "MNAVAL", "NAVL"};

// The song last asked for (kNoSong for none); game thread only.
extern uint32_t current_song;

// Starts song 0..16 of the song table unless it is the current song already.
// The member is read and unpacked before the audio lock is taken.
void play_music(uint32_t song);
// The stop-music sequence: no current song, the sequencer stopped and the
// synthesiser reset.
void stop_music();

// Switches to a song member held in memory, under the audio lock; false (and
// nothing changed) for a member too short for its header. play_music's last
// step, and the way to start a song without a game directory.
bool start_song(Bytes member);

// Synthesiser, sequencer and current song back to the start-up state.
void clear_music_state();

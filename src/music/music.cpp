/*
 * Controls songs from the game thread. play_music looks up the song table in the data-segment
 * image and reads the member from a module archive. start_song then swaps the member in under the
 * audio lock. stop_music and clear_music_state also lock, because the sequencer and synthesiser
 * state is shared with the audio thread.
 */
#include "music/music.h"

#include <string>
#include <utility>

#include "engine/archive.h"
#include "engine/ds_image.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/opl_synth.h"
#include "music/sequencer.h"

uint32_t current_song = kNoSong;

bool start_song(Bytes member) {
  // Validated before locking, so a bad member leaves the playing song untouched.
  if (!song_member_valid(member)) return false;
  {
    AudioLock lock;
    switch_to_song(member);
  }
  // `member` now holds the previous song, released here outside the lock.
  return true;
}

void play_music(uint32_t song) {
  // Asking again for the current song returns early and does not restart it.
  if (song >= kSongCount || !adlib_driver_present || song == current_song) return;
  // Recorded before anything can fail: asking for a failed song again does nothing.
  current_song = song;
  // Each entry is four bytes: song 2 sits at 0x3EF8, with its archive number at 0x3EFA.
  uint16_t entry = static_cast<uint16_t>(kSongTable + 4 * song);
  uint16_t archive_number = ds_u16(static_cast<uint16_t>(entry + 2));
  if (archive_number >= kModuleArchiveCount) return;
  std::string name(ds_text(ds_u16(entry)));
  name += ".lzw";
  // The name is cut to the member-name limit.
  if (name.size() > kSongMemberNameLimit) name.resize(kSongMemberNameLimit);

  Archive archive;
  if (!open_archive(archive, module_archive_names[archive_number])) return;
  MaybeBytes member = read_archive_member(archive, name);
  if (member && !song_member_valid(*member)) {
    report_unusable_member(archive, name, "shorter than its header");
    member.reset();
  }
  close_archive(archive);
  if (member) start_song(std::move(*member));
}

void stop_music() {
  current_song = kNoSong;
  AudioLock lock;
  music_playing = 0;
  if (adlib_driver_present) reset_opl();
}

void clear_music_state() {
  AudioLock lock;
  current_song = kNoSong;
  clear_sequencer_state();
  clear_opl_state();
}

#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/music.h"
#include "music/opl_synth.h"

int fuzz_music(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  clear_music_state();
  adlib_driver = in.piece();
  adlib_driver_present = true;
  reset_operator_levels();
  start_song(in.rest());
  // Two blocks: a few sequencer ticks, where loops, skip mode and the event
  // guard run; more samples only repeat the synthesis.
  int16_t block[1024];
  for (int i = 0; i < 2; ++i) render_audio(block, 1024);
  stop_music();
  return 0;
}

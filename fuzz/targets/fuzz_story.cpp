#include <cstring>

#include "arena/race_pictures.h"
#include "campaign/career_summary.h"
#include "campaign/ending.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/input.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "gamedata/demo_directory.h"

int fuzz_story(const uint8_t* data, size_t size) {
  // Every box and caption ends at once, as after a closed window.
  static VirtualClock clock;
  set_clock_source(&clock);
  quit_requested = 1;
  // The demo world with patches anywhere: counters, the summary's texts, the
  // caption records and the offsets they hold.
  static const Bytes demo = gamedata::demo_image().image();
  std::memcpy(ds_image, demo.data(), kImageSize);
  FuzzInput in(data, size);
  while (in.remaining() >= 3) {
    uint16_t at = in.u16();
    Bytes patch = in.take(in.u8() % 32);
    ds_write(at, patch.data(), patch.size());
  }
  career_summary();
  run_ending_sequence();
  reset_race_pictures_state();
  quit_requested = 0;
  set_clock_source(nullptr);
  return 0;
}

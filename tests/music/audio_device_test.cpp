// The real audio thread: SDL's disk audio driver (no sound card needed) runs
// audio_callback while the game thread starts and stops songs under the lock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/game_files.h"
#include "gamedata/driver_builder.h"
#include "gamedata/song_builder.h"
#include "music/audio.h"
#include "music/music.h"
#include "music/sequencer.h"
#include "music_fixture.h"
#include "support/harness.h"

namespace {

// An organ holding A4 (440 Hz), looping.
Bytes tone_song() {
  gamedata::SongBuilder s({0, 1, 2, 3, 4, 5, 9, 9, 9}, "Tone");
  s.program(0, 0, gamedata::kOrgan);
  s.note(0, 200, 0, 69, 127);
  return s.build(202, true);
}

std::atomic<uint64_t> callbacks{0};

void SDLCALL counting_callback(void* userdata, Uint8* stream, int len) {
  audio_callback(userdata, stream, len);
  callbacks.fetch_add(1, std::memory_order_release);
}

// Opens SDL's disk audio driver writing into `file`, as start-up opens the device.
class DiskAudioTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    install_music_directory("audio_device", {{"tone.lzw", tone_song()}, {"theme.lzw", gamedata::demo_song("theme")},
                                             {"stress.lzw", gamedata::stress_song()}},
                            {{"tone", 3}, {"theme", 3}, {"stress", 3}});
    file_ = testing_support::make_temp_dir("audio_device_out") + "/disk.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    audio_render_fn = render_audio;
    SDL_AudioSpec desired{};
    desired.freq = kSampleRate;
    desired.format = AUDIO_S16LSB;
    desired.channels = 1;
    desired.samples = 1024;
    desired.callback = counting_callback;
    SDL_AudioSpec obtained{};
    audio_device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    ASSERT_NE(audio_device, 0u) << SDL_GetError();
    SDL_PauseAudioDevice(audio_device, 0);
  }
  void TearDown() override {
    close_device();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio_render_fn = nullptr;
    MusicTest::TearDown();
  }
  void close_device() {
    if (audio_device != 0) SDL_CloseAudioDevice(audio_device);
    audio_device = 0;
  }
  // Waits (yielding, never sleeping) until the audio thread has run n more
  // callbacks; false after a generous deadline.
  static bool await_callbacks(uint64_t n) {
    uint64_t target = callbacks.load(std::memory_order_acquire) + n;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (callbacks.load(std::memory_order_acquire) < target) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }
  std::string file_;
};

TEST_F(DiskAudioTest, PlayMusicIsHeardThroughTheCallbackAtTheSongsPitch) {
  play_music(0);
  ASSERT_TRUE(await_callbacks(3 * kSampleRate / 1024));
  close_device();

  std::vector<int16_t> s(std::filesystem::file_size(file_) / 2);
  FILE* f = std::fopen(file_.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(s.data(), 2, s.size(), f), s.size());
  std::fclose(f);
  auto first = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
  ASSERT_NE(first, s.end()) << "the captured audio is silent";
  size_t from = static_cast<size_t>(first - s.begin()) + 4410;
  ASSERT_GE(s.size(), from + kSampleRate);
  EXPECT_GT(*std::max_element(s.begin() + from, s.begin() + from + kSampleRate), 2000);
  EXPECT_NEAR(zero_crossing_hz(s, from, from + kSampleRate), 440.0, 1.0);
}

// The game thread switches songs while the audio thread renders: every change
// goes through the lock, so the callback never sees a half-switched song (a
// torn switch reads a released buffer, which AddressSanitizer reports; under
// ThreadSanitizer the lock is checked directly).
TEST_F(DiskAudioTest, SongChangesUnderTheLockWhileTheCallbackRuns) {
  for (uint32_t i = 0; i < 150; ++i) {
    play_music(i % 3);
    ASSERT_TRUE(await_callbacks(1));
    if (i % 4 == 3) {
      stop_music();
      ASSERT_TRUE(await_callbacks(1));
    }
  }
  stop_music();
  close_device();
  EXPECT_EQ(music_playing, 0);
  EXPECT_EQ(current_song, kNoSong);
}

}  // namespace

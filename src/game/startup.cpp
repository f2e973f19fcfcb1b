#include "game/startup.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "campaign/campaign_loop.h"
#include "campaign/ending.h"
#include "campaign/intro.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/fonts.h"
#include "engine/game_files.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/saved_games.h"
#include "engine/sprites.h"
#include "music/audio.h"
#include "music/driver_image.h"
#include "music/opl_synth.h"

namespace {

constexpr uint16_t kMusicDevice = 0x3EE9;

constexpr const char* kUsage =
    "usage: orvanta GAME_DIR [--skip-intro] [--load N] [--scale N] [--fullscreen] [--no-aspect]";

bool is_blank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string cut(std::string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

void write_fd_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void write_file_all(FILE* file, const uint8_t* bytes, size_t length) {
  while (length > 0) {
    size_t n = std::fwrite(bytes, 1, length, file);
    if (n == 0) return;
    bytes += n;
    length -= n;
  }
}

std::string missing_game_data_message(const std::string* directory) {
  std::string msg = "Cannot find the game data (OVL0.OVL) in ";
  msg += directory ? *directory : "this folder or the folders above the program";
  msg += ".\n\n";
  msg += kUsage;
  return cut(std::move(msg), 1399);
}

void write_dump(const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return;
  write_file_all(f, ds_image, kImageSize);
  std::fclose(f);
}

void load_start_up_banks() {
  Archive archive;
  if (open_archive(archive, "MINIT")) {
    load_sprite_bank(init_sprites, archive, "INIT");
    load_sprite_bank(init2_sprites, archive, "INIT2");
    close_archive(archive);
  }
  if (open_archive(archive, "ZELK")) {
    load_sprite_bank(picture_layers, archive, "MMENU");
    close_archive(archive);
  }
}

}  // namespace

int32_t parse_option_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

uint64_t parse_seed(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
  };
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      digit(text[i + 2]) < 16) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '0') {
    base = 8;
  }
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = digit(text[i]);
    if (d >= static_cast<int>(base)) break;
    value = value * base + static_cast<uint64_t>(d);
  }
  return negative ? 0 - value : value;
}

StartupOptions parse_command_line(const std::vector<std::string>& args) {
  StartupOptions o;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--version") {
      o.show_version = true;
      return o;
    }
    if (a == "--skip-intro") {
      o.skip_intro = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-aspect") {
      o.aspect_correction = false;
    } else if ((a == "--load" || a == "--scale") && i + 1 < args.size()) {
      int32_t n = parse_option_number(args[++i]);
      (a == "--load" ? o.load_slot : o.scale) = n;
    } else {
      o.game_dir = a;
      o.game_dir_given = true;
    }
  }
  return o;
}

bool game_data_present(std::string_view directory) {
  std::string path = cut(std::string(directory) + "/OVL0.OVL", 1199);
  return open_regular_file(path.c_str()).is_open();
}

std::string find_game_directory() {
  if (game_data_present(".")) return ".";
  const char* base = program_base_path();
  if (!base) return {};
  std::string work = cut(base, 1099);
  if (game_data_present(work)) return work;
  for (int up = 0; up < 3; ++up) {
    if (work.size() > 1095) return {};
    if (work.empty()) {
      work = "..";
    } else if (work.back() == '/' || work.back() == '\\') {
      work += "..";
    } else {
      work += "/..";
    }
    if (game_data_present(work)) return work;
  }
  return {};
}

bool copy_image_from_ovl(const Bytes& file) {
  if (file.size() < kOvlMinimumSize) return false;
  std::memset(ds_image, 0, kImageSize);
  size_t n = file.size() - kOvlImageOffset;
  if (n > kImageSize) n = kImageSize;
  std::memcpy(ds_image, file.data() + kOvlImageOffset, n);
  return true;
}

void write_stderr(const char* bytes, size_t length) { write_fd_all(2, bytes, length); }

void report_fatal_error(const std::string& message) {
  write_stderr(message.data(), message.size());
  write_stderr("\n", 1);
  show_error_box(kErrorBoxTitle, cut(message, 1499).c_str(), sdl_window);
}

int run_program(const std::vector<std::string>& args, const Environment& env) {
  // 1. The command line.
  StartupOptions opt = parse_command_line(args);
  if (opt.show_version) {
    std::string line = std::string(kVersionLine) + "\n";
    write_fd_all(1, line.data(), line.size());
    return 0;
  }

  // 2. The game directory.
  std::string directory = opt.game_dir_given ? opt.game_dir : find_game_directory();
  if (!opt.game_dir_given && directory.empty()) {
    report_fatal_error(missing_game_data_message(nullptr));
    return 1;
  }
  set_game_dir(directory);

  // 3. The data-segment image.
  {
    // Only the image part is used; a larger file is read no further.
    MaybeBytes ovl = read_game_file_prefix("OVL0.OVL", kOvlImageOffset + kImageSize);
    if (!ovl || !copy_image_from_ovl(*ovl)) {
      report_fatal_error(missing_game_data_message(&directory));
      return 1;
    }
  }

  // 4, 5. The pages and the palette.
  std::memset(vga_screen, 0, sizeof vga_screen);
  std::memset(back_buffer, 0, sizeof back_buffer);
  std::memset(vga_palette, 0, sizeof vga_palette);
  Archive archive;
  if (!open_archive(archive, "ZELK")) {
    report_fatal_error(cut("cannot open ZELK.DIR/DAT in " + directory, 1199));
    return 1;
  }
  if (MaybeBytes cmap = read_archive_member(archive, "cmap.bin"))
    set_palette_from_cmap(cmap->data(), cmap->size());
  close_archive(archive);

  // 6, 7. The font and the music clock.
  select_font(kDefaultFont);
  samples_per_tick = kSamplesPerTick;

  // 8. The AdLib driver image.
  if (open_archive(archive, "ZELK")) {
    MaybeBytes driver = read_archive_member(archive, "ADLIB.LZW");
    adlib_driver_present = driver.has_value();
    adlib_driver = driver ? std::move(*driver) : Bytes();
    close_archive(archive);
    reset_operator_levels();
  }
  if (adlib_driver_present) {
    ds_set_u8(kMusicDevice, 0xFF);
  } else {
    const char* warning = "warning: no AdLib driver, music disabled\n";
    write_stderr(warning, std::strlen(warning));
  }

  // 9..11. SDL, the window, the renderer and the texture.
  if (opt.scale >= 1 && opt.scale <= 8) window_scale = opt.scale;
  fullscreen_on = opt.fullscreen;
  aspect_correct = opt.aspect_correction;
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
    report_fatal_error(cut(std::string("SDL_Init failed: ") + SDL_GetError(), 299));
    return 1;
  }
  int logical_height = aspect_correct ? 240 : 200;
  sdl_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kScreenWidth * window_scale, logical_height * window_scale,
                                SDL_WINDOW_RESIZABLE | (fullscreen_on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (sdl_window) sdl_renderer = SDL_CreateRenderer(sdl_window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_window || !sdl_renderer) {
    report_fatal_error(cut(std::string("cannot open the window: ") + SDL_GetError(), 299));
    return 1;
  }
  SDL_RenderSetLogicalSize(sdl_renderer, kScreenWidth, logical_height);
  sdl_texture = SDL_CreateTexture(sdl_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);

  // 12. The audio device; from here on the audio thread runs.
  audio_render_fn = render_audio;
  SDL_AudioSpec desired{};
  desired.freq = kSampleRate;
  desired.format = AUDIO_S16LSB;
  desired.channels = 1;
  desired.silence = 0;
  desired.samples = 1024;
  desired.callback = audio_callback;
  SDL_AudioSpec obtained{};
  audio_device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
  if (audio_device != 0) {
    SDL_PauseAudioDevice(audio_device, 0);
  } else {
    SDL_Log("no audio: %s", SDL_GetError());
  }

  // 13. The game draws its own cursor; this instant is tick 0.
  SDL_ShowCursor(SDL_DISABLE);
  start_tick_clock();

  // 14. A saved game from the command line.
  if (opt.load_slot >= 0) {
    std::string name = std::to_string(opt.load_slot) + ".KRB";
    if (!load_saved_game(name)) {
      std::string msg = cut("could not load " + name + "\n", 47);
      write_stderr(msg.data(), msg.size());
    }
  }

  // 15..17. The start-up banks, the prompt and the seed.
  load_start_up_banks();
  ds_set_u16(kPromptTextPtr, kPromptText);
  const char* seed_text = env("ZELK_SEED");
  uint64_t seed = seed_text ? parse_seed(seed_text)
                            : static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count());
  seed_random(seed);

  // 18. The run.
  const char* run_mode = env("ZELK_RUN");
  if (run_mode && std::strcmp(run_mode, "end_summary") == 0) {
    run_ending_sequence();
  } else {
    if (!opt.skip_intro) run_intro();
    if (!quit_requested) run_campaign();
  }

  // 19. The dump.
  if (const char* dump_path = env("ZELK_DUMP")) write_dump(dump_path);

  // 20. Shutdown.
  if (audio_device != 0) SDL_CloseAudioDevice(audio_device);
  audio_device = 0;
  SDL_DestroyTexture(sdl_texture);
  SDL_DestroyRenderer(sdl_renderer);
  SDL_DestroyWindow(sdl_window);
  sdl_texture = nullptr;
  sdl_renderer = nullptr;
  sdl_window = nullptr;
  SDL_Quit();
  return 0;
}

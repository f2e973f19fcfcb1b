#include "game/startup.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "campaign/campaign_loop.h"
#include "campaign/ending.h"
#include "campaign/intro.h"
#include "engine/archive.h"
#include "engine/clock.h"
#include "engine/diagnostics.h"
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
#include "engine/window.h"
#include "music/music_device.h"

namespace {

// The longest texts of the start-up's messages; longer ones are cut.
constexpr size_t kErrorBoxLimit = 1499;
constexpr size_t kArchiveErrorLimit = 1199;
constexpr size_t kSdlErrorLimit = 299;
constexpr size_t kLoadFailureLimit = 47;

void write_file_all(FILE* file, const uint8_t* bytes, size_t length) {
  while (length > 0) {
    size_t n = std::fwrite(bytes, 1, length, file);
    if (n == 0) return;
    bytes += n;
    length -= n;
  }
}

void write_dump(const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return;
  write_file_all(f, ds_image, kImageSize);
  std::fclose(f);
}

// The game directory given or probed; empty (after the fatal message) when none.
bool locate_game_directory(const StartupOptions& opt, std::string& directory) {
  directory = opt.game_dir_given ? opt.game_dir : find_game_directory();
  if (!opt.game_dir_given && directory.empty()) {
    report_fatal_error(missing_game_data_message(nullptr));
    return false;
  }
  set_game_dir(directory);
  return true;
}

bool load_image(const std::string& directory) {
  // Only the image part is used; a larger file is read no further.
  MaybeBytes ovl = read_game_file_prefix("OVL0.OVL", kOvlImageOffset + kImageSize);
  if (!ovl || !copy_image_from_ovl(*ovl)) {
    report_fatal_error(missing_game_data_message(&directory));
    return false;
  }
  return true;
}

void write_line(std::string line) {
  line += '\n';
  write_stderr(line.data(), line.size());
}

// The palette from "cmap.bin". A game without one draws nothing a player can
// see, so a member that gives not one whole colour ends the start-up as a
// missing ZELK does; one cut short still sets the colours it has, and the
// rest stay black.
bool load_palette(const Archive& zelk) {
  MemberRead cmap = read_member_unreported(zelk, "cmap.bin");
  if (cmap.whole < 3) {
    report_fatal_error(cut(unusable_member_message("ZELK", "cmap.bin", cmap.fault ? cmap.fault : "cut short"),
                           kArchiveErrorLimit));
    return false;
  }
  if (cmap.whole < sizeof vga_palette) write_line(unusable_member_message("ZELK", "cmap.bin", "cut short"));
  set_palette_from_cmap(cmap.bytes->data(), cmap.bytes->size());
  return true;
}

// Blank pages and the palette.
bool load_pages_and_palette(const std::string& directory) {
  std::memset(vga_screen, 0, sizeof vga_screen);
  std::memset(back_buffer, 0, sizeof back_buffer);
  std::memset(vga_palette, 0, sizeof vga_palette);
  Archive archive;
  if (!open_archive(archive, "ZELK")) {
    report_fatal_error(cut("cannot open ZELK.DIR/DAT in " + printable_name(directory), kArchiveErrorLimit));
    return false;
  }
  const bool palette = load_palette(archive);
  close_archive(archive);
  return palette;
}

void load_music_driver() {
  const AdlibDriverLoad driver = load_adlib_driver();
  if (driver.fault) write_line(unusable_member_message("ZELK", "ADLIB.LZW", driver.fault));
  if (!driver.loaded) write_line("warning: no AdLib driver, music disabled");
}

bool open_display(const StartupOptions& opt) {
  if (opt.scale >= 1 && opt.scale <= 8) window_scale = opt.scale;
  fullscreen_on = opt.fullscreen;
  aspect_correct = opt.aspect_correction;
  if (std::string error = start_sdl(); !error.empty()) {
    report_fatal_error(cut("SDL_Init failed: " + error, kSdlErrorLimit));
    return false;
  }
  if (std::string error = open_window(kWindowTitle); !error.empty()) {
    report_fatal_error(cut("cannot open the window: " + error, kSdlErrorLimit));
    return false;
  }
  return true;
}

void load_save_from_command_line(int32_t slot) {
  if (slot < 0) return;
  std::string name = std::to_string(slot) + ".KRB";
  if (!load_saved_game(name)) {
    std::string msg = cut("could not load " + printable_name(name) + "\n", kLoadFailureLimit);
    write_stderr(msg.data(), msg.size());
  }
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

// ZELK_SEED when set, else the clock's seconds.
void seed_from_environment(const Environment& env) {
  const char* seed_text = env("ZELK_SEED");
  uint64_t seed = seed_text ? parse_seed(seed_text)
                            : static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count());
  seed_random(seed);
}

void run_game(const StartupOptions& opt, const Environment& env) {
  const char* run_mode = env("ZELK_RUN");
  if (run_mode && std::strcmp(run_mode, "end_summary") == 0) {
    run_ending_sequence();
    return;
  }
  if (!opt.skip_intro) run_intro();
  if (!quit_requested) run_campaign();
}

void shut_down() {
  close_audio_device();
  close_window_and_stop_sdl();
}

}  // namespace

void report_fatal_error(const std::string& message) {
  write_stderr(message.data(), message.size());
  write_stderr("\n", 1);
  show_error_box(kErrorBoxTitle, cut(message, kErrorBoxLimit).c_str());
}

int run_program(const std::vector<std::string>& args, const Environment& env) {
  StartupOptions opt = parse_command_line(args);
  if (opt.show_version) {
    std::string line = std::string(kVersionLine) + "\n";
    write_fd_all(1, line.data(), line.size());
    return 0;
  }
  // Start-up reports its own files (the image, the palette, the driver, a
  // saved game) in its own words or not at all; a run that ends early leaves
  // the reports on as it found them.
  set_data_reports(false);
  struct ReportsOnAtExit {
    ~ReportsOnAtExit() { set_data_reports(true); }
  } reports_on_at_exit;
  std::string directory;
  if (!locate_game_directory(opt, directory) || !load_image(directory) || !load_pages_and_palette(directory))
    return 1;
  select_font(kDefaultFont);
  start_music_clock();
  load_music_driver();
  if (!open_display(opt)) return 1;
  open_audio_device();  // from here on the audio thread runs
  hide_system_cursor();
  start_tick_clock();   // this instant is tick 0
  load_save_from_command_line(opt.load_slot);
  // The banks serve the screens for the whole run: what they lack is said
  // as every screen's own loads say it.
  set_data_reports(true);
  load_start_up_banks();
  ds_set_u16(kPromptTextPtr, kPromptText);
  seed_from_environment(env);
  run_game(opt, env);
  if (const char* dump_path = env("ZELK_DUMP")) write_dump(dump_path);
  shut_down();
  return 0;
}

/*
 * Supplies scripted SDL events, screen capture and subprocess runs for tests. Tests queue events
 * or actions by tick in ScriptedEvents. Harness installs the virtual clock and the scripted events
 * as the engine's clock and event sources, and the engine polls them through those seams. Screen
 * capture hashes vga_screen or encodes it as a PNG; temporary directories and captured process
 * output live under TEST_OUTPUT_DIR.
 */
#include "harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/display.h"
#include "engine/input.h"
#include "png_writer.h"

namespace testing_support {

void ScriptedEvents::close_at(uint32_t tick) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  at(tick, e);
}

namespace {

SDL_Event key_down_event(SDL_Keycode key, uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// The character a key types on a US layout with Num Lock on, 0 for none.
char us_layout_character(SDL_Keycode key, uint16_t mod) {
  if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  // A letter is upper case when exactly one of Shift and Caps Lock is on, so Shift with Caps gives
  // 'a'.
  if (key >= 'a' && key <= 'z') return static_cast<char>(shift != ((mod & KMOD_CAPS) != 0) ? key - 32 : key);
  static constexpr std::string_view kPlain = "`1234567890-=[]\\;',./", kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  if (key >= ' ' && key <= '~') {
    // kPlain and kShifted pair up by position: shifted '1' is '!' and shifted ';' is ':'. A
    // printable key not in kPlain, such as space, types itself even with Shift held.
    const size_t at = kPlain.find(static_cast<char>(key));
    return shift && at != std::string_view::npos ? kShifted[at] : static_cast<char>(key);
  }
  switch (key) {
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_0: return '0';
    // KP_0 has its own case; keypad 1 to 9 map by offset, so KP_5 gives '1' + 4 = '5'.
    default: return key >= SDLK_KP_1 && key <= SDLK_KP_9 ? static_cast<char>('1' + (key - SDLK_KP_1)) : 0;
  }
}

}  // namespace

SDL_Event text_event(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

std::vector<SDL_Event> key_press_events(SDL_Keycode key, uint16_t mod) {
  const char c = us_layout_character(key, mod);
  // One-character text; when c is 0 no text event is added.
  const char text[2] = {c, '\0'};
  std::vector<SDL_Event> events{key_down_event(key, mod)};
  if (c != 0) events.push_back(text_event(text));
  return events;
}

void ScriptedEvents::key_at(uint32_t tick, SDL_Keycode key, uint16_t mod) {
  for (const SDL_Event& e : key_press_events(key, mod)) at(tick, e);
}

void ScriptedEvents::key_at(uint32_t tick, SDL_Keycode key, uint16_t mod, const char* text) {
  at(tick, key_down_event(key, mod));
  // An empty text means the key types nothing, so only the key-down event is scripted.
  if (*text != '\0') at(tick, text_event(text));
}

void ScriptedEvents::keys_from(uint32_t tick, std::initializer_list<SDL_Keycode> keys, uint32_t gap) {
  for (SDL_Keycode k : keys) {
    // Each key goes through the US-layout overload with no modifiers.
    key_at(tick, k);
    tick += gap;
  }
}

void ScriptedEvents::mouse_move_at(uint32_t tick, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  at(tick, e);
}

void ScriptedEvents::mouse_button_at(uint32_t tick, uint8_t button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  at(tick, e);
}

bool ScriptedEvents::poll(SDL_Event& event) {
  if (!sorted_) {
    // The script is sorted on the first poll, so steps may be added in any order. The stable sort
    // keeps steps of equal tick in the order they were added, so a key-down still comes before its
    // text.
    std::stable_sort(script_.begin(), script_.end(), [](const Step& a, const Step& b) { return a.tick < b.tick; });
    sorted_ = true;
  }
  uint32_t now = current_tick();
  // Returns at most one event per call; actions that fall due run in between and are not returned.
  while (next_ < script_.size() && script_[next_].tick <= now) {
    Step& step = script_[next_++];
    if (step.action) {
      // An action may script more events, which can move the script.
      std::function<void()> action = std::move(step.action);
      action();
      continue;
    }
    event = step.event;
    return true;
  }
  // Once virtual time reaches the watchdog tick, every poll with nothing due returns a quit and
  // records that the watchdog fired.
  if (now >= watchdog_ticks_) {
    watchdog_fired_ = true;
    event = SDL_Event{};
    event.type = SDL_QUIT;
    return true;
  }
  return false;
}

Harness::Harness(uint32_t watchdog_ticks) : events(watchdog_ticks) {
  set_clock_source(&clock);
  set_event_source(&events);
  start_tick_clock();
  reset_input_state();
  reset_display_state();
}

Harness::~Harness() {
  set_clock_source(nullptr);
  set_event_source(nullptr);
  // quit_requested is cleared, so a quit from this test's script or watchdog does not end the next
  // test's loop.
  quit_requested = 0;
}

uint64_t screen_hash() {
  // FNV-1a 64: start from the offset basis, then xor in each byte and multiply by the FNV prime;
  // byte order matters, so a shifted image hashes differently.
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint8_t b : vga_screen) {
    h ^= b;
    h *= 0x100000001B3ull;
  }
  return h;
}

std::string save_screen_png(const std::string& name) {
  // The directory is created on every call, so the first capture also works in a fresh build tree.
  std::filesystem::create_directories(TEST_OUTPUT_DIR);
  std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name + ".png";
  write_bytes_file(path, encode_png(vga_screen, kScreenWidth, kScreenHeight, vga_palette));
  return path;
}

::testing::AssertionResult screen_hash_is(uint64_t expected, const std::string& name) {
  uint64_t actual = screen_hash();
  if (actual == expected) return ::testing::AssertionSuccess();
  char text[64];
  // Printed as 16 hex digits so it can be pasted back as the expected value.
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(actual));
  return ::testing::AssertionFailure() << "screen hash of " << name << " is " << text << ", see "
                                       << save_screen_png(name);
}

std::string make_temp_dir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(TEST_OUTPUT_DIR) / "tmp" / name;
  // remove_all runs first, so files from an earlier run of the same name are gone and the
  // directory always starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

namespace {
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& cwd) {
  static int counter = 0;
  // The pid and a per-process counter give each run its own output file names.
  std::string base = make_temp_dir("process") + "/run" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  std::string out_path = base + ".out", err_path = base + ".err";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // In the child, stdin reads /dev/null and stdout and stderr go to the files, which the parent
    // reads after the child has ended.
    int in = open("/dev/null", O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Exit code 126 means the working directory could not be entered, and 127 means execve failed.
    // execve does not search PATH, so argv[0] must be a path.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult r;
  // A child killed by a signal reports 128 plus the signal number, as shells do: SIGKILL gives
  // 137.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  return r;
}

}  // namespace testing_support

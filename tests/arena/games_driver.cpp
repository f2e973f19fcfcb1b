#include "games_driver.h"

#include "engine/clock.h"
#include "engine/input.h"
#include "harness.h"

namespace testing_support {

namespace {
// A screen that has shown the cursor this many frames in a row waits for input.
constexpr int kSettledFrames = 6;
}  // namespace

GamesDriver::GamesDriver(uint32_t watchdog_ticks) : watchdog_ticks_(watchdog_ticks) { set_event_source(this); }

GamesDriver::~GamesDriver() { set_event_source(nullptr); }

void GamesDriver::key(SDL_Keycode key) {
  for (const SDL_Event& e : key_press_events(key)) queue_.push_back(e);
}

void GamesDriver::click(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  queue_.push_back(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  queue_.push_back(e);
  e.type = SDL_MOUSEBUTTONUP;
  queue_.push_back(e);
}

bool GamesDriver::settled() const { return waiting_frames_ >= kSettledFrames; }

bool GamesDriver::poll(SDL_Event& event) {
  const uint32_t now = current_tick();
  if (now >= watchdog_ticks_ || close_) {
    watchdog_fired_ = !close_;
    event = SDL_Event{};
    event.type = SDL_QUIT;
    return true;
  }
  if (now != last_tick_) {
    last_tick_ = now;
    handed_this_frame_ = false;
    waiting_frames_ = cursor_save.width > 0 ? waiting_frames_ + 1 : 0;
    if (each_frame) each_frame(*this);
  }
  // A key's text comes in the same drain as its press, as SDL gives it, and
  // counts with it as one.
  if (handed_this_frame_ && !queue_.empty() && queue_.front().type == SDL_TEXTINPUT && waiting_frames_ == 0) {
    event = queue_.front();
    queue_.pop_front();
    return true;
  }
  // One event a frame, so that a press and its release are seen apart.
  if (handed_this_frame_ || queue_.empty() || waiting_frames_ < kSettledFrames) return false;
  event = queue_.front();
  queue_.pop_front();
  handed_this_frame_ = true;
  ++delivered;
  // The motion, press and release of a click follow each other at once.
  if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYDOWN) waiting_frames_ = 0;
  return true;
}

}  // namespace testing_support

/*
 * Turns the program's arguments into StartupOptions and reads numbers from text.
 * parse_command_line walks the arguments after the program name. --version stops the walk at once.
 * --load and --scale take the next argument through parse_option_number. parse_seed reads a seed
 * with strtoul-style base detection.
 */
#include "game/command_line.h"

namespace {

// Space plus the codes 9..13 (tab, newline, vertical tab, form feed, carriage return).
bool is_blank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

int32_t parse_option_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  // The sign is consumed either way; only '-' sets negative.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  // Negating in unsigned and casting back gives the signed value: "-5" becomes 2^32-5, then -5.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

uint64_t parse_seed(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is at least every base, so any other character ends the digit loop.
    return 99;
  };
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  // "0x" is a prefix only when a hex digit follows. "0xg" reads as octal: the 0 is taken, then 'x'
  // stops the loop, giving 0.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      digit(text[i + 2]) < 16) {
    base = 16;
    i += 2;
  } else if (i < text.size() && text[i] == '0') {
    // The leading 0 itself is read as an octal digit, so "017" gives 15.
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
      // Any other argument, including an unknown option, is taken as the directory; the last one
      // wins.
      o.game_dir = a;
      o.game_dir_given = true;
    }
  }
  return o;
}

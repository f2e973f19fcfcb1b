#include "engine/sprites.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/display.h"
#include "engine/ds_image.h"
#include "engine/lzss.h"

SpriteBank init_sprites;
SpriteBank init2_sprites;
SpriteBank picture_layers;

namespace {

// Member names of a bank are cut at 31 characters.
constexpr size_t kMaxBankMemberName = 31;

// Bytes 0..9 of a picture header or bank frame header; no pixels yet.
SpriteFrame read_frame_header(const uint8_t* p) {
  SpriteFrame f;
  f.width = le_i16(p);
  f.hot_x = le_i16(p + 2);
  f.hot_y = le_i16(p + 4);
  f.stride = p[6];
  f.height = p[7];
  f.transparent = p[8];
  f.colour_set = p[9];
  return f;
}

size_t frame_bytes(const SpriteFrame& f) { return static_cast<size_t>(f.stride) * f.height; }

// A header without width or rows, or whose width does not fit in its rows'
// bytes (a stride of 0 holds no pixel), describes no picture.
bool header_malformed(const SpriteFrame& f) { return f.width <= 0 || f.height == 0 || f.width > 2 * f.stride; }

std::string bank_member_name(std::string_view base, const char* suffix) {
  std::string name(base);
  name += suffix;
  if (name.size() > kMaxBankMemberName) name.resize(kMaxBankMemberName);
  return name;
}

}  // namespace

bool load_sprite(SpriteImage& picture, const Archive& archive, std::string_view member_name) {
  picture = SpriteImage{};
  const ArchiveEntry* entry = nullptr;
  MaybeBytes member = read_stored_member(archive, member_name, entry);
  if (!member) return false;
  if (member->size() < kPictureHeaderSize) {
    report_unusable_member(archive, member_name, "shorter than a picture's header");
    return false;
  }
  const uint8_t* stored = member->data();

  SpriteFrame frame = read_frame_header(stored);
  size_t n = frame_bytes(frame);
  picture.buffer.assign(n, 0);
  const uint8_t* source = stored + kPictureHeaderSize;
  size_t source_len = entry->stored_size - kPictureHeaderSize;
  // Only the pixels are packed, with no length field: the result is stride * height.
  size_t supplied = n;
  if (n == 0) {
    // nothing to fill
  } else if (entry->packed()) {
    supplied = lzss_decode(source, source_len, picture.buffer.data(), n);
  } else {
    supplied = source_len;
    std::memcpy(picture.buffer.data(), source, std::min(n, source_len));
  }
  // Such a picture loads all the same: drawing skips what its header gets
  // wrong, and pixels its member does not hold are 0. One line says which.
  if (header_malformed(frame))
    report_unusable_member(archive, member_name, "malformed");
  else if (supplied < n)
    report_unusable_member(archive, member_name, "cut short");
  frame.pixels = n ? picture.buffer.data() : nullptr;
  frame.pixel_bytes = n;
  picture.frame = frame;
  return true;
}

bool load_sprite_bank(SpriteBank& bank, const Archive& archive, std::string_view base_name) {
  bank = SpriteBank{};
  const std::string header_name = bank_member_name(base_name, "HDR.LZW");
  const std::string data_name = bank_member_name(base_name, "DAT.LZW");
  MaybeBytes header = read_archive_member(archive, header_name);
  MaybeBytes data = read_archive_member(archive, data_name);
  if (!header || !data) return false;
  bank.header_data = std::move(*header);
  bank.pixel_data = std::move(*data);
  // The bank loads all the same; its screens go without the frames it lacks.
  if (bank.header_data.empty() || bank.header_data.size() % kPictureHeaderSize != 0)
    report_unusable_member(archive, header_name, "cut short");

  size_t count = bank.header_data.size() / kPictureHeaderSize;
  bank.frames.resize(count);
  bool malformed = false, past_data = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rec = bank.header_data.data() + i * kPictureHeaderSize;
    SpriteFrame f = read_frame_header(rec);
    uint32_t offset = le_u32(rec + 10);
    size_t n = frame_bytes(f);
    // The offset counts from 2 before the data, and 0 or 1 means the frame
    // has no pixels: no fault, so its header is not checked. A frame whose
    // bytes do not lie wholly inside the data has none either: a fault.
    const bool wants_pixels = offset >= 2;
    const bool inside = wants_pixels && n > 0 && range_inside(offset - 2u, n, bank.pixel_data.size());
    if (inside) {
      f.pixels = bank.pixel_data.data() + (offset - 2u);
      f.pixel_bytes = n;
    }
    if (wants_pixels && header_malformed(f)) malformed = true;
    else if (wants_pixels && !inside) past_data = true;
    bank.frames[i] = f;
  }
  if (malformed) report_unusable_member(archive, header_name, "malformed");
  if (past_data) report_unusable_member(archive, data_name, "shorter than its frames");
  return true;
}

void free_sprite_bank(SpriteBank& bank) { bank = SpriteBank{}; }

void draw_frame_on(uint8_t* page, const SpriteFrame& frame, int x, int y, int max_columns, int max_rows) {
  if (!frame.pixels || frame.height == 0 || frame.width <= 0) return;
  // Never more columns than a row holds: a wider frame would read the next row.
  int columns = std::min({static_cast<int>(frame.width), 2 * frame.stride, max_columns});
  int rows = std::min(static_cast<int>(frame.height), max_rows);
  if (columns <= 0) return;
  size_t row_bytes = static_cast<size_t>(columns + 1) / 2;

  uint8_t remap[16];
  for (int c = 0; c < 16; ++c) remap[c] = colour_remap(frame.colour_set, static_cast<unsigned>(c));

  int left = x - frame.hot_x;
  int top = y - frame.hot_y;
  int first = std::max(0, -left);
  int last = std::min(columns, kScreenWidth - left);
  for (int i = 0; i < rows; ++i) {
    size_t start = static_cast<size_t>(i) * frame.stride;
    if (start + row_bytes > frame.pixel_bytes) break;
    int sy = top + i;
    if (!row_in_clip(sy) || sy < 0 || sy >= kScreenHeight) continue;
    const uint8_t* src = frame.pixels + start;
    uint8_t* row = page + sy * kScreenWidth;
    for (int k = first; k < last; ++k) {
      uint8_t b = src[k >> 1];
      uint8_t c = (k & 1) ? (b & 0x0F) : (b >> 4);
      if (c != frame.transparent) row[left + k] = remap[c];
    }
  }
}

void draw_frame(const SpriteFrame& frame, int x, int y) {
  draw_frame_on(draw_target, frame, x, y, frame.width, frame.height);
}

void draw_bank_frame(const SpriteBank& bank, int frame, int x, int y) {
  if (frame >= 0 && static_cast<size_t>(frame) < bank.frames.size()) draw_frame(bank.frames[static_cast<size_t>(frame)], x, y);
}

void draw_picture_file(const Archive& archive, std::string_view member_name) {
  SpriteImage picture;
  if (load_sprite(picture, archive, member_name)) draw_frame(picture.frame, 0, 0);
}

bool load_raw_picture(const Archive& archive, std::string_view member_name) {
  MaybeBytes raw = read_archive_member(archive, member_name);
  if (!raw) return false;
  if (!raw->empty()) std::memcpy(back_buffer, raw->data(), std::min(raw->size(), kRawPictureSize));
  return true;
}

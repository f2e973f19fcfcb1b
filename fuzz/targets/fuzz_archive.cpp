#include "engine/archive.h"
#include "fuzz_input.h"
#include "fuzz_reports.h"
#include "fuzz_targets.h"

int fuzz_archive(const uint8_t* data, size_t size) {
  max_unpacked_length = kFuzzUnpackedLimit;
  FuzzInput in(data, size);
  Bytes dir = in.piece();
  Bytes dat = in.rest();
  Archive archive;
  if (!open_archive_from_bytes(archive, dir, std::move(dat))) return 0;
  QuietReports quiet(archive);
  // Every entry by its own name, and a name that is in no archive.
  for (const ArchiveEntry& e : archive.entries) read_archive_member(archive, e.name);
  read_archive_member(archive, "cmap.bin");
  close_archive(archive);
  return 0;
}

int fuzz_lzss(const uint8_t* data, size_t size) {
  max_unpacked_length = kFuzzUnpackedLimit;
  unpack_member(data, size);
  return 0;
}

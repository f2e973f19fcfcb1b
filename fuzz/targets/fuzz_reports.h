// The readers' reports on standard error, made but not written: an archive of
// the input is named as one read from a folder is, so each line is built
// (the input's member names escaped) without reaching the terminal.
#pragma once
#include "engine/archive.h"
#include "engine/diagnostics.h"

class QuietReports {
 public:
  explicit QuietReports(Archive& archive) {
    set_data_reports(false);
    archive.name = "FUZZ";
  }
  ~QuietReports() { set_data_reports(true); }
  QuietReports(const QuietReports&) = delete;
  QuietReports& operator=(const QuietReports&) = delete;
};

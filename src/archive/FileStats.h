#pragma once

#include <cstdint>
#include <string>

#include "archive/FileHeader.h"

namespace archive {

// The status of a running archive operation, passed to every event of the archive component.
// Sizes are 64-bit so that totals over many members cannot overflow.
struct TlzhFileStats {
  uint8_t FilePercentDone = 0;
  int64_t BytesDone = 0;
  std::string FileName;
  int64_t CompressedSize = 0;  // while adding: the compressed output so far
  uint8_t CompressionRatio = 0;
  int64_t FileSize = 0;
  TFileHeaderRecord Header;  // the current member's header
  bool Done = false;         // the current member is finished
  uint8_t TotalPercentDone = 0;
  int64_t TotalBytesDone = 0;
  int64_t TotalCompressedSize = 0;
  uint8_t TotalCompressionRatio = 0;
  int64_t TotalSize = 0;
};

// part * 100 / whole, rounded with halves to even; 0 when whole is 0, and kept within 0..255.
uint8_t Percentage(int64_t part, int64_t whole);

}  // namespace archive

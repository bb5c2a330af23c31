#pragma once

#include <cstdint>
#include <optional>

#include "archive/ByteSource.h"

namespace archive {

// Entry 4 of a PE image's data directories, which an Authenticode signature fills in. Unlike the
// other entries it holds a file offset, not an address in memory: the certificate table lies in no
// section, at the end of the file.
struct TPeSecurityDirectory {
  // Where the 8-byte entry itself lies in the file; 0 when the optional header has too few
  // entries to hold it (then the image is unsigned and the table fields are 0).
  uint64_t entryOffset = 0;
  uint32_t tableStart = 0;
  uint32_t tableSize = 0;

  bool Signed() const { return tableStart != 0 || tableSize != 0; }
};

// The security directory of the PE image (32- or 64-bit) in image; nothing when it is no PE image
// or its headers are cut short. The table's place is not checked here: see the callers.
std::optional<TPeSecurityDirectory> ReadPeSecurityDirectory(const TByteSource& image);

}  // namespace archive

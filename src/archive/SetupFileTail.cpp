/*
 * Finds where a setup file's own data ends and reads the trailer-sized block before that point.
 * For an unsigned file this is the file's size; for a signed one the certificate table must reach
 * exactly to the file's end, and EndBeforePadding then steps back over the signer's zero bytes.
 * The first fault found is recorded both as a value and as text, and ends the reading.
 */
#include "archive/SetupFileTail.h"

#include <algorithm>
#include <vector>

#include "archive/FloppyLoaderTrailer.h"
#include "archive/PeSecurityDirectory.h"

namespace archive {

namespace {

// Authenticode aligns the certificate table to 8 bytes.
constexpr int64_t kMaxSignerPadding = 7;

bool StartsWithTrailerSignature(std::span<const uint8_t> bytes) {
  const auto starts = [bytes](const std::array<uint8_t, 16>& signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
  };
  return starts(SelfExtractSignature()) || starts(FloppyLoaderSignature());
}

// The end of the data before the certificate table at tableStart: tableStart less the zero bytes
// of the signer's padding, found by the trailer signature that must then stand before them.
int64_t EndBeforePadding(const TByteSource& setup, int64_t tableStart) {
  const auto trailerSize = static_cast<int64_t>(kSelfExtractTrailerSize);
  // The window holds a trailer and the longest padding: for tableStart 1000 it begins at 1000 - 56
  // - 7 = 937. Near the file's start it is cut at 0.
  const int64_t first = std::max<int64_t>(0, tableStart - trailerSize - kMaxSignerPadding);
  std::vector<uint8_t> bytes(static_cast<size_t>(tableStart - first));
  // The caller reads the trailer's bytes itself afterwards and reports a failure there.
  if (!setup.ReadAt(static_cast<uint64_t>(first), bytes)) return tableStart;
  for (int64_t padding = 0; padding <= kMaxSignerPadding; ++padding) {
    const int64_t end = tableStart - padding;
    if (end - trailerSize < first) break;
    // This is the byte that the current step gives up as padding; a nonzero one is data and ends
    // the search. At step 0 there is none, and the index would be one past the vector. With the
    // table at 1000 and a trailer ending at 997, step 3 looks for the signature at offset 997 - 56
    // - 937 = 4.
    if (padding > 0 && bytes[static_cast<size_t>(end - first)] != 0) break;
    if (StartsWithTrailerSignature(
            std::span<const uint8_t>(bytes).subspan(static_cast<size_t>(end - trailerSize - first))))
      return end;
  }
  return tableStart;
}

}  // namespace

TSetupFileTail ReadSetupFileTail(const TByteSource& setup) {
  TSetupFileTail tail;
  const auto size = static_cast<int64_t>(setup.Size());
  tail.end = size;
  const std::optional<TPeSecurityDirectory> security = ReadPeSecurityDirectory(setup);
  if (security && security->Signed()) {
    // Widened before the addition, so that a large start and size cannot wrap round to an end
    // within the file.
    const int64_t tableEnd = int64_t{security->tableStart} + security->tableSize;
    if (security->tableStart == 0 || security->tableSize == 0 || tableEnd > size) {
      tail.fault = TSetupFileTailFault::certificateTableOutside;
      tail.problem = "the certificate table that its security directory names lies outside the file";
    } else if (tableEnd != size) {
      // Bytes after the table are outside what the signature covers.
      tail.fault = TSetupFileTailFault::dataAfterCertificateTable;
      tail.problem = "data follows the certificate table that its security directory names";
    }
    if (tail.fault != TSetupFileTailFault::none) {
      // On this return end is still the file's size and bytes are all zero, so neither describes a
      // trailer.
      tail.certificateTableFault = true;
      return tail;
    }
    tail.end = EndBeforePadding(setup, security->tableStart);
  }
  const auto trailerSize = static_cast<int64_t>(kSelfExtractTrailerSize);
  if (tail.end < trailerSize) {
    tail.fault = TSetupFileTailFault::tooShort;
    tail.problem = "it is too short to hold the installer";
    return tail;
  }
  // end is at least 56 here, so the conversion to an unsigned position cannot wrap.
  if (!setup.ReadAt(static_cast<uint64_t>(tail.end - trailerSize), tail.bytes)) {
    tail.fault = TSetupFileTailFault::endUnreadable;
    tail.problem = "its end cannot be read";
  }
  return tail;
}

}  // namespace archive

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archive/ByteSource.h"
#include "archive/SelfExtractTrailer.h"

namespace archive {

// Which problem a setup file's tail has. The loading program words it in the user's language; the
// installer and the tools show TSetupFileTail::problem's English text.
enum class TSetupFileTailFault {
  none,
  tooShort,
  endUnreadable,
  certificateTableOutside,
  dataAfterCertificateTable
};

// The end of a setup file's own data and the trailer-sized bytes just before it. That end is the
// file's end, unless the file is an Authenticode-signed PE image: the signer appends the
// certificate table, which the security directory names, after our trailer, and first pads the
// file with up to 7 zero bytes to a multiple of 8. The trailer then ends where the padding begins.
struct TSetupFileTail {
  std::array<uint8_t, kSelfExtractTrailerSize> bytes{};
  // The position just after the trailer's bytes.
  int64_t end = 0;
  // Why the file cannot be trusted, or "": its certificate table does not exactly end the file
  // (data after it would be outside the signature), or the file is too short or unreadable.
  std::string problem;
  // The same problem as a value: none exactly when problem is "".
  TSetupFileTailFault fault = TSetupFileTailFault::none;
  // The problem is the certificate table's: the file is a signed PE image, not merely no setup.
  bool certificateTableFault = false;
};

// Reads setup's tail. The trailer's signature is not checked, except to find the padding: either
// kind of trailer (a self-extracting setup's, a floppy loader's) is recognised there.
TSetupFileTail ReadSetupFileTail(const TByteSource& setup);

}  // namespace archive

#pragma once

#include <cstdint>
#include <string>

#include "archive/SelfExtractTrailer.h"

namespace engine {

// The trailer of a self-extracting setup and the end of the setup's own data (just after the
// trailer: before the certificate table of a signed setup).
struct TSelfExtractPlace {
  archive::TSelfExtractTrailer trailer;
  int64_t dataEnd = 0;
};

// The trailer of fileName, found before its certificate table when it is signed; the signature is
// not checked. Raises IEInstall "Could not read the extraction info from the archive file <file>
// ..." when the file cannot be opened, is shorter than the trailer, or names a certificate table
// that does not end it.
TSelfExtractPlace ReadSelfExtractPlace(const std::string& fileName);
archive::TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName);

}  // namespace engine

#pragma once

#include <string>

#include "archive/SelfExtractTrailer.h"

namespace engine {

// The trailer of fileName; the signature is not checked. Raises IEInstall "Could not read the
// extraction info from the archive file <file> ..." when the file cannot be opened or is shorter
// than the trailer.
archive::TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName);

}  // namespace engine

#pragma once

#include <string>

#include "archive/SelfExtractTrailer.h"

namespace engine {

// Makes setupExe (the loading program) the self-extracting setup: appends setupArchive, then
// filesArchive when it exists, then the trailer that tells where they lie, and returns that
// trailer. An archive that cannot be appended whole raises IEInstall "Cannot create the
// self-extracting exe because <archive> could not be loaded onto <setupExe>"; the setup file is
// then cut back to the loading program, so that no half-made setup is left looking whole.
archive::TSelfExtractTrailer MakeSelfExtracting(const std::string& setupExe, const std::string& setupArchive,
                                                const std::string& filesArchive);

}  // namespace engine

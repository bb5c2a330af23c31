#pragma once

#include <string>

#include "dbengine/idapinst/EngineConfig.h"

namespace engineconfig {

// Reads and parses the configuration at path (an ANSI path). A file over the size limit is
// refused before it is read.
TParseResult ReadConfigFile(const std::string& path);

// Writes config to path through a new file beside it that then replaces path, so that a failed
// write leaves the old file as it was. Returns ceNone, ceTooLarge (a text over the size limit,
// which is not written: it could not be read again) or ceCannotWrite.
TConfigError WriteConfigFile(const std::string& path, const TEngineConfig& config);

}  // namespace engineconfig

#pragma once

#include <string>
#include <string_view>

namespace archive {

// Volume k of a set: the archive's name with its extension replaced by a dot and k ("files.1",
// "files.2", ...).
std::string VolumeFileName(std::string_view archiveName, int volume);

}  // namespace archive

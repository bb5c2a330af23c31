#pragma once

#include <functional>
#include <string>
#include <vector>

#include "loader/SetupLayout.h"

namespace loader {

// Reports the member being unpacked and how far the whole archive is done (0..100).
using TUnpackProgress = std::function<void(const std::string& fileName, int percentDone)>;

// Unpacks every member of the installer's archive into directory, in archive order, and returns
// their file names: the first is the installer program, the rest are its presetup files. Raises
// ELoader naming the setup file when the archive is damaged (a directory that cannot be read, a
// member outside the archive's bytes, an empty archive, a volume set) and naming the directory
// when a file cannot be written there.
std::vector<std::string> UnpackSetupArchive(const std::string& setupFile, const TSetupLayout& layout,
                                            const std::string& directory, const TUnpackProgress& progress);

}  // namespace loader

/*
 * Uses the unpadded volume number as extension: volume 12 of "files.lzh" is "files.12".
 */
#include "archive/VolumeName.h"

#include "base/Paths.h"

namespace archive {

std::string VolumeFileName(std::string_view archiveName, int volume) {
  return base::ChangeFileExt(archiveName, "." + std::to_string(volume));
}

}  // namespace archive

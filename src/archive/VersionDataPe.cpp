// The platform's version reader where the Win32 version functions do not exist: our own reader of
// the PE image.
#include "archive/PeVersionResource.h"
#include "archive/VersionData.h"

namespace archive {

std::unique_ptr<TVersionData> ReadPlatformVersionData(const std::string& fileName) {
  return ReadPeVersionData(fileName);
}

}  // namespace archive

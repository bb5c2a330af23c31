// FindToolkitDirectory: where the toolkit's own files are on the build machine.
#include "base/FileStream.h"
#include "base/Strings.h"
#include "model/InstallContainer.h"
#include "model/ModelErrors.h"
#include "platform/RegistryRoutines.h"

namespace model {

namespace {
constexpr int kCurrentUser = 2;
constexpr const char* kLibraryKey = "\\Software\\Tarvenic\\Library";
constexpr const char* kSearchPathValue = "SearchPath";
// A directory on the search path counts as the toolkit's only when it contains this file.
constexpr const char* kMarkerFile = "QR7T42.TXT";
}  // namespace

std::string FindToolkitDirectory(bool raiseIfMissing) {
  const std::string searchPath(
      base::Trim(platform::ReadRegString(kCurrentUser, kLibraryKey, kSearchPathValue, std::string())));
  if (!searchPath.empty()) {
    for (const std::string& entry : base::SplitFields(searchPath, ';')) {
      const std::string directory = base::RemoveBackslash(base::Trim(entry));
      if (!directory.empty() && base::FileExists(base::JoinPath(directory, kMarkerFile))) return directory;
    }
  }
  // An empty search path and one without the marker file end alike.
  if (raiseIfMissing)
    throw IENoTarvenicPath("Cannot find the the Tarvenic directory on the VCL library search path");
  return std::string();
}

}  // namespace model

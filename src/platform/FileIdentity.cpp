/*
 * Decides whether two paths lead to one file by comparing what the file system reports for the
 * opened files, not the path texts.
 */
#include "base/WindowsApi.h"

#include "platform/FileIdentity.h"

#include <optional>
#include <utility>

#include "base/Unicode.h"
#include "platform/OwnedHandle.h"

namespace platform {

namespace {

// A file index is unique only within its volume, so the volume's serial number belongs to the
// identity.
struct TFileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const TFileId&) const = default;
};

std::optional<TFileId> IdOf(const std::string& path) {
  // Opened for no access at all, so a file that others hold open exclusively is still seen.
  const TOwnedHandle file(CreateFileW(base::Widen(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsValid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file.Get(), &information) == FALSE) return std::nullopt;
  return TFileId{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

bool IsSameExistingFile(const std::string& a, const std::string& b) {
  const std::optional<TFileId> first = IdOf(a);
  // Two empty optionals compare equal, so without the test of first two paths that cannot be
  // opened would count as the same file.
  return first && first == IdOf(b);
}

}  // namespace platform

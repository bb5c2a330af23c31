#include "base/WindowsApi.h"

#include "archive/ProgramFile.h"
#include "base/Unicode.h"

namespace archive {

std::string ProgramFileName() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A full buffer means the path may have been cut: try again with more room.
    if (length < path.size()) {
      path.resize(length);
      return base::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace archive

/*
 * Loads a DLL by full path and owns its module handle until it is freed, moved away or destroyed.
 * Both factory functions build a path and go through the one constructor, so its full path check
 * covers them too. A null module_ marks an object that holds no library, and the lookups test for
 * it before asking Windows.
 */
#include "platform/Library.h"

#include <utility>

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/SystemFolders.h"
#include "platform/Win32Error.h"

namespace platform {

namespace {
bool IsSlash(char c) {
  return c == '\\' || c == '/';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

bool IsFullPath(const std::string& path) {
  // "C:\a.dll" passes, but "C:a.dll" does not, because it depends on the drive's current
  // directory.
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && IsSlash(path[2])) return true;
  // Only the start of a network path is checked: two slashes and then something other than a
  // slash.
  return path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && !IsSlash(path[2]);
}

TLibrary::TLibrary(const std::string& fullPath) : path_(fullPath) {
  if (!IsFullPath(fullPath)) {
    throw base::EAPIRoutines("Cannot load the library \"%s\": it is not named by a full path", {fullPath});
  }
  // With a full path, this flag makes the DLLs it needs in turn come first from its own
  // directory, not from the program's or the current one.
  module_ = LoadLibraryExW(base::Widen(fullPath).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module_ == nullptr) RaiseLastWin32Error(base::Format("Cannot load the library \"%s\"", {fullPath}));
}

TLibrary TLibrary::FromProgramDirectory(const std::string& fileName) {
  // Nothing is put between the two parts, so ExtractFilePath has to leave the trailing separator
  // on the directory.
  return TLibrary(base::ExtractFilePath(ProgramFilePath()) + fileName);
}

TLibrary TLibrary::FromSystemDirectory(const std::string& fileName) {
  return TLibrary(base::JoinPath(SystemFolder(), fileName));
}

// The source is left with a null module, so its destructor does not free the library that now
// belongs to this object.
TLibrary::TLibrary(TLibrary&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)), path_(std::move(other.path_)) {}

TLibrary& TLibrary::operator=(TLibrary&& other) noexcept {
  // Without this test a self-move would free the library the object is meant to keep.
  if (this != &other) {
    Free();
    module_ = std::exchange(other.module_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

FARPROC TLibrary::FindProcedure(const std::string& name) const {
  return module_ == nullptr ? nullptr : GetProcAddress(module_, name.c_str());
}

FARPROC TLibrary::Procedure(const std::string& name) const {
  // Reached after Free or a move. No system call has failed here, so the error carries no Windows
  // code.
  if (module_ == nullptr) {
    throw base::EAPIRoutines("Cannot find the procedure %s in \"%s\": the library is not loaded",
                             {name, path_});
  }
  const FARPROC procedure = GetProcAddress(module_, name.c_str());
  if (procedure == nullptr) {
    RaiseLastWin32Error(base::Format("Cannot find the procedure %s in \"%s\"", {name, path_}));
  }
  return procedure;
}

void TLibrary::Free() {
  if (module_ != nullptr) FreeLibrary(module_);
  // Makes a second Free, or the destructor after an explicit one, do nothing. The path stays, so a
  // later Procedure call can still name the library.
  module_ = nullptr;
}

}  // namespace platform

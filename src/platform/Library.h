#pragma once

#include "base/WindowsApi.h"

#include <string>

namespace platform {

// A DLL loaded from a full path and freed when the object goes. There is no way to load one by
// a bare name: the system's search would look in the current directory, where anybody may have
// put a DLL of that name.
class TLibrary {
 public:
  // Loads the library at fullPath. Raises EAPIRoutines when fullPath is not a full path, and
  // EWin32Error "Cannot load the library "<path>"" (with the system's code) when it cannot be
  // loaded.
  explicit TLibrary(const std::string& fullPath);
  // The library of that file name in the running program's own directory.
  static TLibrary FromProgramDirectory(const std::string& fileName);
  // The library of that file name in the Windows system directory.
  static TLibrary FromSystemDirectory(const std::string& fileName);

  TLibrary(TLibrary&& other) noexcept;
  TLibrary& operator=(TLibrary&& other) noexcept;
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  ~TLibrary() { Free(); }

  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return module_ != nullptr; }
  HMODULE Handle() const { return module_; }

  // The exported procedure of that name, or nullptr.
  FARPROC FindProcedure(const std::string& name) const;
  // The same, raising EWin32Error "Cannot find the procedure <name> in "<path>"" when missing.
  FARPROC Procedure(const std::string& name) const;
  // Procedure as a pointer of the function type F the caller knows the export to have.
  template <class F>
  F ProcedureAs(const std::string& name) const {
    // Through the generic function pointer type, which converts to any other without a warning.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(Procedure(name)));
  }

  // Frees the library now; procedures found before must not be called any more.
  void Free();

 private:
  HMODULE module_ = nullptr;
  std::string path_;
};

// True for "X:\..." and "\\server\share\..." paths (either slash).
bool IsFullPath(const std::string& path);

}  // namespace platform

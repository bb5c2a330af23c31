#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/FileStream.h"
#include "base/Paths.h"

namespace fuzz {

inline std::string& WorkDirectoryName() {
  static std::string name;
  return name;
}

inline void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkDirectoryName(), ignored);
}

// A directory of this process's own for the files a target writes, removed when the fuzzer ends.
inline const std::string& WorkDirectory() {
  std::string& name = WorkDirectoryName();
  if (name.empty()) {
    name = base::CreateUniqueTempFile();
    base::DeleteFile(name);
    base::ForceDirectories(name);
    std::atexit(RemoveWorkDirectory);
  }
  return name;
}

}  // namespace fuzz

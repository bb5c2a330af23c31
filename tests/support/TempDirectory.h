#pragma once

#include <filesystem>
#include <string>

#include "base/FileStream.h"

namespace testsupport {

// A fresh directory in the system's temporary directory, removed with everything in it when the
// object goes. Path() has no trailing separator; paths built from it use "\", which both the
// Windows and the POSIX side of the file facade accept.
class TempDirectory {
 public:
  TempDirectory() : path_(base::CreateUniqueTempFile()) {
    base::DeleteFile(path_);
    base::ForceDirectories(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(Native(path_), ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  static std::string Native(std::string path) {
#ifndef _WIN32
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
#endif
    return path;
  }

  std::string path_;
};

inline void WriteTextFile(const std::string& fileName, const std::string& content) {
  base::TFileStream stream(fileName, base::TFileOpenMode::fmCreate);
  stream.Write(content.data(), content.size());
}

inline std::string ReadTextFile(const std::string& fileName) {
  base::TFileStream stream(fileName, base::TFileOpenMode::fmOpenRead);
  std::string content(static_cast<size_t>(stream.Size()), '\0');
  content.resize(stream.Read(content.data(), content.size()));
  return content;
}

}  // namespace testsupport

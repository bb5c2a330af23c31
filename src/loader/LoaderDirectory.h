#pragma once

#include <string>

namespace loader {

// A new directory of the loading program in the temporary directory of Windows, holding the
// marker that lets the installer's cleanup delete it (and nothing else). The directory is always
// created here, never taken over: a name that exists already is passed over for another. Unless
// it is handed over with Release, it goes with everything in it when the object goes, so a failed
// start leaves nothing behind.
class TLoaderDirectory {
 public:
  // Raises ELoader naming the temporary directory when no directory can be made there.
  TLoaderDirectory();
  ~TLoaderDirectory();
  TLoaderDirectory(const TLoaderDirectory&) = delete;
  TLoaderDirectory& operator=(const TLoaderDirectory&) = delete;

  // Without a trailing backslash.
  const std::string& Path() const { return path_; }
  // The installer owns the directory from now on and deletes it at its end.
  void Release() { owned_ = false; }

 private:
  std::string path_;
  bool owned_ = true;
};

}  // namespace loader

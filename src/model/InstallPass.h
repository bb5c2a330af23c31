#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/FileStream.h"
#include "platform/DirectoryNames.h"
#include "platform/OwnedHandle.h"

namespace model {

// What one container's installation of its files learns once instead of for every file. Under
// Wine a look for a name that a directory does not hold reads the whole directory, and a large
// product puts thousands of files into one directory, each first looked for, then written under a
// new temporary name, then moved in:
// - each destination directory is listed once, and a name the listing does not hold is known to
//   be missing without asking the file system;
// - the copies under way are written in a staging directory of their own inside the destination
//   directory (on its volume, so the move stays a rename), where a new name is found at once. It
//   is held open, shut to renaming and deletion, while it is in use, and each copy is created new
//   in it. The installation record names the staging directory while it exists, once, instead of
//   each temporary file;
// - the archives stay open from one member to the next, and are closed when the pass ends.
// The pass is on while an object of this class lives; an inner one (a group inside a container)
// takes over, and the outer one then forgets its listings, since the inner group's work may have
// changed the directories. Without a pass every question goes to the file system.
class TInstallPass {
 public:
  TInstallPass();
  ~TInstallPass();
  TInstallPass(const TInstallPass&) = delete;
  TInstallPass& operator=(const TInstallPass&) = delete;

  static TInstallPass* Current();

  std::optional<base::TFileStamp> Stamp(const std::string& path);
  bool Exists(const std::string& path);
  // After the installation put a file at path.
  void Written(const std::string& path);

  // A name no file has, for a copy on its way into directory, in the pass's staging directory
  // there, for the copy to create new; nothing when no staging directory can be made there (the
  // caller writes beside the destination then).
  std::optional<std::string> NewCopyName(const std::string& directory);

 private:
  // The listing of the directory of path, when it can be had.
  platform::TDirectoryNames* ListingOf(const std::string& path);
  // True when the listing of path's directory lacks its name.
  bool KnownMissing(const std::string& path);
  void RemoveStagingDirectory();

  TInstallPass* outer_;
  std::map<std::string, platform::TDirectoryNames> listings_;
  // A copy's name has one to four hexadecimal digits.
  static constexpr unsigned kLastCopyNumber = 0xFFFF;
  std::string stagingParent_;
  std::string stagingDirectory_;
  platform::TOwnedHandle stagingHeld_;
  unsigned stagingNames_ = 0;
};

// The pass's answers where one is on, the file system's otherwise.
std::optional<base::TFileStamp> DestinationStamp(const std::string& path);
bool DestinationExists(const std::string& path);

}  // namespace model

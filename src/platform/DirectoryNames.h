#pragma once

#include <optional>
#include <set>
#include <string>

namespace platform {

// The names in one directory as a single listing of it saw them, compared as Windows compares
// file names: without regard to case, by the same table as the file system. Under Wine every look
// for a name that is not there reads the whole directory, so a caller about to ask for many names
// of one large directory lists it once and asks the listing.
class TDirectoryNames {
 public:
  // The files and directories in directory; nothing when it cannot be listed (it is missing, or
  // access is denied), which tells nothing about the names in it.
  static std::optional<TDirectoryNames> Read(const std::string& directory);

  bool Contains(const std::string& name) const;
  // A name the caller put there since the listing.
  void Add(const std::string& name);

 private:
  struct TFileNameOrder {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };
  std::set<std::wstring, TFileNameOrder> names_;
};

}  // namespace platform

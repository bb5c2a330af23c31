#pragma once

#include <optional>
#include <string>

#include "platform/OwnedHandle.h"

namespace model {

// The file-system work of installing a file that the platform layer has no routine for.

// True when the file at path could be replaced now: nothing else has it open and it is not
// read-only. An exclusive open with write and delete access tells, without touching the file.
bool CanReplaceFile(const std::string& path);

// A new empty file in directory under a name that no file had (made by Windows), for the caller
// to write and then move or delete. Raises IECustomInstallFile naming the directory when none can
// be had.
std::string NewTemporaryFile(const std::string& directory);

// True when the name part of path is one that NewTemporaryFile gives ("vrn", one to four hex
// digits, ".tmp"): what an installation record names as a copy's temporary file is deleted only
// then, so that a damaged record cannot have a file of the user's removed.
bool IsCopyTemporaryFileName(const std::string& path);

// A new directory inside directory for the copies on their way into it, named in the form of a
// copy's temporary file; nothing when none can be made there. It inherits the directory's access
// list, as the files moved out of it into directory do.
std::optional<std::string> NewStagingDirectory(const std::string& directory);

// A handle that keeps directory in place until it is closed: opened without sharing deletion, so
// nobody can rename or remove the directory, or put a link in its place, meanwhile. Invalid when
// the directory cannot be opened or is itself a link (a reparse point).
platform::TOwnedHandle HoldDirectory(const std::string& directory);

// Removes a staging directory: the files of a copy's temporary form in it, then the directory when
// that empties it. A link in its place is removed itself and never followed. Never raises.
void RemoveStagingDirectory(const std::string& directory);

// Moves the complete new file source over destination, replacing it when it exists. Raises
// IECustomInstallFile naming both files and the system's reason; source then still exists.
void ReplaceFileWith(const std::string& source, const std::string& destination);

// Windows' upper case of a text (file names compare that way).
std::string UpperCaseText(const std::string& text);

// True when two file names or paths are the same to Windows: equal without regard to case, in
// every script.
bool SameFileName(const std::string& a, const std::string& b);

// Makes directory the current directory for the object's lifetime, and the previous one again
// afterwards; failures of either change are ignored (the servers registered under it load their
// own dependencies from there if they can).
class TCurrentDirectoryChange {
 public:
  explicit TCurrentDirectoryChange(const std::string& directory);
  ~TCurrentDirectoryChange();
  TCurrentDirectoryChange(const TCurrentDirectoryChange&) = delete;
  TCurrentDirectoryChange& operator=(const TCurrentDirectoryChange&) = delete;

 private:
  std::wstring previous_;
};

}  // namespace model

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Stream.h"

// windows.h defines DeleteFile as a macro for DeleteFileW; this header's DeleteFile is our own.
// base/WindowsApi.h undoes it in any include order; this serves files including windows.h first.
#ifdef DeleteFile
#undef DeleteFile
#endif

namespace base {

// How a file stream opens its file.
enum class TFileOpenMode {
  fmOpenRead,       // an existing file, reading only
  fmOpenWrite,      // an existing file, writing only
  fmOpenReadWrite,  // an existing file, reading and writing
  fmCreate,         // a new file, or an existing one truncated to 0 bytes; reading and writing
  // A new file only: an existing file, directory or link of that name makes the opening fail, so
  // nothing somebody prepared under the name is ever written through. Reading and writing.
  fmCreateNew,
};

// What other openers of the same file may do while the stream holds it. Windows enforces it; the
// POSIX side has no mandatory sharing and ignores it.
enum class TFileShareMode {
  fmShareDenyNone,   // others may read and write
  fmShareDenyWrite,  // others may read
  fmShareExclusive,  // others may do nothing
};

// A file opened by name (UTF-8; "\" and "/" both separate directories), closed when the stream is
// destroyed. Opening and seeking raise EFileStreamError naming the file and the system's reason;
// so does a read error. Write never raises: a short count is the caller's to handle.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& fileName, TFileOpenMode mode,
              TFileShareMode share = TFileShareMode::fmShareDenyNone);
  ~TFileStream() override;

  const std::string& FileName() const { return fileName_; }

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  // A position before the start raises.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  void SetSize(int64_t size) override;

  // The last-write time as a Windows file time: 100-nanosecond units since 1601-01-01 UTC.
  uint64_t LastWriteTime();
  void SetLastWriteTime(uint64_t fileTime);

 private:
  [[noreturn]] void Fail(const char* what, int errorCode) const;

  std::string fileName_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& directory);

// What tells one state of a file's contents from another without opening it: its size and its
// last write time (a Windows file time).
struct TFileStamp {
  int64_t size = 0;
  uint64_t lastWriteTime = 0;
  bool operator==(const TFileStamp&) const = default;
};
// The stamp of a file; nothing when there is no such file (or it is a directory).
std::optional<TFileStamp> ReadFileStamp(const std::string& fileName);
// Creates directory and every missing directory above it. True when it exists afterwards.
bool ForceDirectories(const std::string& directory);
// Deletes a file; false when it could not be deleted (missing, in use, a directory ...).
bool DeleteFile(const std::string& fileName);
// Renames or moves a file within its volume; false on failure (the target exists, ...).
bool RenameFile(const std::string& oldName, const std::string& newName);

// Creates a new empty file with a unique name in the system's temporary directory and returns
// its full name. Raises EFileStreamError "Cannot create a temporary file. <reason>".
std::string CreateUniqueTempFile();

// The system's text for an error code of the last failed call (GetLastError on Windows, errno on
// POSIX), without a trailing full stop.
std::string SystemErrorText(int errorCode);

}  // namespace base

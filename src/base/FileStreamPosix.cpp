/*
 * Implements the file stream and the file helpers on POSIX calls. A stream owns one descriptor
 * from its constructor to its destructor; reading, writing and seeking share that descriptor's
 * file position. Names are turned to forward slashes just before they reach the system, while the
 * stream keeps the caller's spelling for its error messages. Modification times are converted
 * between timespec and Windows file times on the way out and in. Failures of the stream go through
 * Fail, except in Write, which returns a short count.
 */
#include "base/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "base/Exceptions.h"

namespace base {

namespace {

// Windows paths travel through the program; "\" separates directories here too.
std::string NativePath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

int OpenFlags(TFileOpenMode mode) {
  switch (mode) {
    case TFileOpenMode::fmOpenRead:
      return O_RDONLY;
    case TFileOpenMode::fmOpenWrite:
      return O_WRONLY;
    case TFileOpenMode::fmOpenReadWrite:
      return O_RDWR;
    case TFileOpenMode::fmCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
    case TFileOpenMode::fmCreateNew:
      // O_EXCL also refuses a symbolic link of that name, dangling or not.
      return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

bool StatPath(const std::string& path, struct stat& info) {
  return ::stat(NativePath(path).c_str(), &info) == 0;
}

// Seconds and nanoseconds since 1970 from and to 100-nanosecond units since 1601.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000;

// Parts below 100 nanoseconds are dropped, and a time before 1601 becomes 0 because the result is
// unsigned.
uint64_t ToFileTime(const struct timespec& time) {
  const int64_t ticks =
      static_cast<int64_t>(time.tv_sec) * 10000000 + time.tv_nsec / 100 + kUnixEpochInFileTime;
  return ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
}

struct timespec FromFileTime(uint64_t fileTime) {
  // A value above INT64_MAX would turn negative in the signed cast below, so it is capped first.
  const uint64_t clamped = std::min<uint64_t>(fileTime, uint64_t{INT64_MAX});
  const int64_t ticks = static_cast<int64_t>(clamped) - kUnixEpochInFileTime;
  struct timespec time {};
  int64_t seconds = ticks / 10000000;
  int64_t rest = ticks % 10000000;
  // Division truncates toward zero, but tv_nsec must not be negative, so a time before 1970
  // borrows a second. One tick before 1970 gives seconds 0 and rest -1, which becomes seconds -1
  // and rest 9999999, that is 999999900 nanoseconds.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  time.tv_sec = seconds;
  time.tv_nsec = rest * 100;
  return time;
}

}  // namespace

std::string SystemErrorText(int errorCode) {
  std::string text = std::strerror(errorCode);
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

TFileStream::TFileStream(const std::string& fileName, TFileOpenMode mode, TFileShareMode /*share*/)
    : fileName_(fileName) {
  const std::string path = NativePath(fileName);
  // O_CLOEXEC keeps the descriptor from leaking into programs this process starts; the process's
  // umask narrows the 0666 permissions of a new file.
  fd_ = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
  struct stat info {};
  // Opening a directory for reading succeeds on POSIX, so it is turned into a failure here, as if
  // open itself had refused it.
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    // Set after close, which may change errno itself; Fail below takes its reason from here.
    errno = EISDIR;
  }
  const bool creates = mode == TFileOpenMode::fmCreate || mode == TFileOpenMode::fmCreateNew;
  // Throwing from the constructor means the destructor does not run, so no descriptor may be left
  // open at this point.
  if (fd_ < 0) Fail(creates ? "Cannot create file" : "Cannot open file", errno);
}

TFileStream::~TFileStream() {
  ::close(fd_);
}

void TFileStream::Fail(const char* what, int errorCode) const {
  throw EFileStreamError("%s \"%s\". %s", {what, fileName_, SystemErrorText(errorCode)});
}

size_t TFileStream::Read(void* buffer, size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  size_t total = 0;
  // read may deliver less than asked, so the loop goes on until the buffer is full or the file
  // ends. A count below the requested one therefore means end of file.
  while (total < count) {
    const ssize_t read = ::read(fd_, bytes + total, count - total);
    // A signal arrived before any data did; nothing was transferred, so the same request is
    // repeated.
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) Fail("Cannot read file", errno);
    if (read == 0) break;
    total += static_cast<size_t>(read);
  }
  return total;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  size_t total = 0;
  while (total < count) {
    const ssize_t written = ::write(fd_, bytes + total, count - total);
    if (written < 0 && errno == EINTR) continue;
    // The bytes written before the error still count, which tells the caller how far the data got.
    if (written <= 0) break;
    total += static_cast<size_t>(written);
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  const off_t result = ::lseek(fd_, offset, whence);
  if (result < 0) Fail("Cannot seek in file", errno);
  return result;
}

int64_t TFileStream::Size() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail("Cannot get the size of file", errno);
  return info.st_size;
}

void TFileStream::SetSize(int64_t size) {
  if (size < 0 || ::ftruncate(fd_, size) != 0)
    Fail("Cannot set the size of file", errno != 0 ? errno : EINVAL);
  // ftruncate leaves the file position alone. Left beyond the new end, it would make the next
  // write open a gap of zeros. Cutting to 40 bytes at position 100 moves it to 40; position 10
  // stays.
  if (Position() > size) SetPosition(size);
}

uint64_t TFileStream::LastWriteTime() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail("Cannot get the time of file", errno);
  return ToFileTime(info.st_mtim);
}

void TFileStream::SetLastWriteTime(uint64_t fileTime) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the last access time as it is; only the modification time in times[1] is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = FromFileTime(fileTime);
  if (::futimens(fd_, times) != 0) Fail("Cannot set the time of file", errno);
}

bool FileExists(const std::string& fileName) {
  struct stat info {};
  // stat follows symbolic links, so a link counts as what it points to and a dangling one as
  // missing.
  return StatPath(fileName, info) && !S_ISDIR(info.st_mode);
}

std::optional<TFileStamp> ReadFileStamp(const std::string& fileName) {
  struct stat info {};
  if (!StatPath(fileName, info) || S_ISDIR(info.st_mode)) return std::nullopt;
  return TFileStamp{int64_t{info.st_size}, ToFileTime(info.st_mtim)};
}

bool DirectoryExists(const std::string& directory) {
  struct stat info {};
  return StatPath(directory, info) && S_ISDIR(info.st_mode);
}

bool ForceDirectories(const std::string& directory) {
  std::string dir = NativePath(directory);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Ends the recursion: an empty name, the root or an existing directory needs no work.
  if (dir.empty() || dir == "/" || DirectoryExists(dir)) return true;
  const size_t slash = dir.find_last_of('/');
  // Parents come first, since mkdir creates one level only: "/a/b/c" recurses to "/a/b", then
  // "/a". A name without a slash, or one directly below the root, has no parent to create.
  if (slash != std::string::npos && slash != 0 && !ForceDirectories(dir.substr(0, slash))) return false;
  // mkdir also fails when another process has created the directory since the check above; that
  // still counts as success.
  return ::mkdir(dir.c_str(), 0777) == 0 || DirectoryExists(dir);
}

bool DeleteFile(const std::string& fileName) {
  return !DirectoryExists(fileName) && ::unlink(NativePath(fileName).c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  // Windows refuses to rename over an existing file; so does this.
  const std::string target = NativePath(newName);
  if (::access(target.c_str(), F_OK) == 0) return false;
  return ::rename(NativePath(oldName).c_str(), target.c_str()) == 0;
}

std::string CreateUniqueTempFile() {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::temp_directory_path(error);
  if (error) throw EFileStreamError("Cannot create a temporary file. %s", {error.message()});
  std::string name = (directory / "vczXXXXXX").string();
  // mkstemp replaces the six X in place and creates the file in the same step, so no other process
  // can take the name in between. The file stays after the close, and deleting it is up to the
  // caller.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw EFileStreamError("Cannot create a temporary file. %s", {SystemErrorText(errno)});
  ::close(fd);
  return name;
}

}  // namespace base

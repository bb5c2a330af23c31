/*
 * Implements the file stream and the file helpers on the wide-character Windows API. UTF-8 names
 * are widened for each call and system texts narrowed on the way back. A stream owns one handle
 * from its constructor to its destructor, and its reads, writes, seeks and size changes all work
 * on that handle's file position. Stream failures pass the GetLastError code to Fail, which throws
 * with the system's text; Write instead reports a short count, and the helpers that return bool
 * report false.
 */
#include "base/WindowsApi.h"

#include "base/FileStream.h"

#include <algorithm>
#include <string_view>

#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace base {

namespace {

DWORD DesiredAccess(TFileOpenMode mode) {
  switch (mode) {
    case TFileOpenMode::fmOpenRead:
      return GENERIC_READ;
    case TFileOpenMode::fmOpenWrite:
      return GENERIC_WRITE;
    case TFileOpenMode::fmOpenReadWrite:
    case TFileOpenMode::fmCreate:
    case TFileOpenMode::fmCreateNew:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

// The flags say what other openers are still allowed to do. FILE_SHARE_DELETE is in none of the
// modes, so an open file cannot be deleted or renamed by others, even with fmShareDenyNone.
DWORD ShareFlags(TFileShareMode share) {
  switch (share) {
    case TFileShareMode::fmShareDenyNone:
      return FILE_SHARE_READ | FILE_SHARE_WRITE;
    case TFileShareMode::fmShareDenyWrite:
      return FILE_SHARE_READ;
    case TFileShareMode::fmShareExclusive:
      return 0;
  }
  return 0;
}

DWORD Attributes(const std::string& path) {
  // A failed query, such as for a missing file, returns INVALID_FILE_ATTRIBUTES. That value has
  // every bit set, the directory bit too, so callers must test for it first.
  return GetFileAttributesW(Widen(path).c_str());
}

// A drive (C: or C:\), the root or nothing: there is nothing to create and nothing above it.
bool IsDriveOrRoot(std::string_view dir) {
  // "C:" and "C:\" count as a drive, "C:\a" does not.
  const bool drive = dir.size() >= 2 && dir[1] == ':' &&
                     (dir.size() == 2 || (dir.size() == 3 && (dir[2] == '\\' || dir[2] == '/')));
  return dir.empty() || drive || dir == "\\" || dir == "/";
}

}  // namespace

// The system allocates the text, so it must be released with LocalFree. Inserts are ignored
// because there are no arguments to fill placeholders such as %1 in a message.
std::string SystemErrorText(int errorCode) {
  wchar_t* text = nullptr;
  // FormatMessageW with ALLOCATE_BUFFER takes the address of the pointer in place of a buffer.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(errorCode), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result;
  if (length != 0 && text != nullptr) result = Narrow(std::wstring_view(text, length));
  if (text != nullptr) LocalFree(text);
  // System messages usually end in a full stop and a line break; both go, so the text can be
  // placed inside a longer message.
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' ' || result.back() == '.')) {
    result.pop_back();
  }
  // Codes without a system text still yield something readable, such as "System error 12345".
  if (result.empty()) result = "System error " + std::to_string(errorCode);
  return result;
}

TFileStream::TFileStream(const std::string& fileName, TFileOpenMode mode, TFileShareMode share)
    : fileName_(fileName) {
  const bool creates = mode == TFileOpenMode::fmCreate || mode == TFileOpenMode::fmCreateNew;
  const DWORD disposition = mode == TFileOpenMode::fmCreate      ? CREATE_ALWAYS
                            : mode == TFileOpenMode::fmCreateNew ? CREATE_NEW
                                                                 : OPEN_EXISTING;
  HANDLE handle = CreateFileW(Widen(fileName).c_str(), DesiredAccess(mode), ShareFlags(share), nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // The code is fetched before Fail runs, since building the message makes further system calls
    // that could replace it. handle_ is not set yet, and the destructor does not run after a throw
    // here.
    Fail(creates ? "Cannot create file" : "Cannot open file", static_cast<int>(GetLastError()));
  }
  handle_ = handle;
}

TFileStream::~TFileStream() {
  CloseHandle(handle_);
}

void TFileStream::Fail(const char* what, int errorCode) const {
  throw EFileStreamError("%s \"%s\". %s", {what, fileName_, SystemErrorText(errorCode)});
}

size_t TFileStream::Read(void* buffer, size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  size_t total = 0;
  while (total < count) {
    // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB. Without the
    // limit, a request of exactly 4 GiB would be cut to 0 and look like the end of the file.
    const auto chunk = static_cast<DWORD>(std::min<size_t>(count - total, 0x40000000));
    DWORD read = 0;
    if (!ReadFile(handle_, bytes + total, chunk, &read, nullptr)) {
      Fail("Cannot read file", static_cast<int>(GetLastError()));
    }
    // Success with 0 bytes is the end of the file; the caller gets the shorter total.
    if (read == 0) break;
    total += read;
  }
  return total;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  const auto* bytes = static_cast<const char*>(buffer);
  size_t total = 0;
  while (total < count) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(count - total, 0x40000000));
    DWORD written = 0;
    const BOOL ok = WriteFile(handle_, bytes + total, chunk, &written, nullptr);
    // Added before the result is checked, so that bytes written by a call that then failed are
    // counted too.
    total += written;
    if (!ok || written == 0) break;
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER result;
  const DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN
                       : origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                          : FILE_END;
  // The system refuses a position before the start of the file, which is how a negative target
  // comes to raise.
  if (!SetFilePointerEx(handle_, distance, &result, method)) {
    Fail("Cannot seek in file", static_cast<int>(GetLastError()));
  }
  return result.QuadPart;
}

int64_t TFileStream::Size() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_, &size)) Fail("Cannot get the size of file", static_cast<int>(GetLastError()));
  return size.QuadPart;
}

void TFileStream::SetSize(int64_t size) {
  // SetEndOfFile cuts or extends the file at the current position, so the position has to move
  // there and back. Afterwards it is the old one or the new end, whichever is smaller: from 100
  // with size 40 it becomes 40, from 10 it stays 10.
  const int64_t position = Position();
  SetPosition(size);
  if (!SetEndOfFile(handle_)) Fail("Cannot set the size of file", static_cast<int>(GetLastError()));
  SetPosition(std::min(position, size));
}

uint64_t TFileStream::LastWriteTime() {
  FILETIME time;
  if (!GetFileTime(handle_, nullptr, nullptr, &time)) {
    Fail("Cannot get the time of file", static_cast<int>(GetLastError()));
  }
  return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

void TFileStream::SetLastWriteTime(uint64_t fileTime) {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(fileTime & 0xFFFFFFFFU);
  time.dwHighDateTime = static_cast<DWORD>(fileTime >> 32);
  // The null pointers leave the creation and last access times unchanged. The handle needs write
  // access, so a stream opened with fmOpenRead fails here.
  if (!SetFileTime(handle_, nullptr, nullptr, &time)) {
    Fail("Cannot set the time of file", static_cast<int>(GetLastError()));
  }
}

bool FileExists(const std::string& fileName) {
  const DWORD attributes = Attributes(fileName);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<TFileStamp> ReadFileStamp(const std::string& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // One query delivers attributes, size and time together, without opening the file, so even a
  // file held exclusively by another opener can be stamped.
  if (!GetFileAttributesExW(Widen(fileName).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  TFileStamp stamp;
  stamp.size = static_cast<int64_t>((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  stamp.lastWriteTime =
      (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

bool DirectoryExists(const std::string& directory) {
  const DWORD attributes = Attributes(directory);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ForceDirectories(const std::string& directory) {
  std::string dir = directory;
  // Trailing separators go, but not the one after a colon: "C:\" is the root of the drive, while
  // "C:" means its current directory.
  while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/') && dir[dir.size() - 2] != ':') {
    dir.pop_back();
  }
  if (IsDriveOrRoot(dir) || DirectoryExists(dir)) return true;
  const size_t slash = dir.find_last_of("\\/");
  // The parent keeps its separator for the same reason: "C:\a" recurses to "C:\", which ends
  // there. For "C:\a\b" the parent "C:\a\" is trimmed by the loop above.
  if (slash != std::string::npos && !ForceDirectories(dir.substr(0, slash + 1))) return false;
  // A failure because the directory has appeared in the meantime still counts as success.
  return CreateDirectoryW(Widen(dir).c_str(), nullptr) != 0 || DirectoryExists(dir);
}

bool DeleteFile(const std::string& fileName) {
  return DeleteFileW(Widen(fileName).c_str()) != 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  // MoveFileW fails when the target exists, so nothing is overwritten.
  return MoveFileW(Widen(oldName).c_str(), Widen(newName).c_str()) != 0;
}

std::string CreateUniqueTempFile() {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  wchar_t name[MAX_PATH + 1];
  // The order matters: the directory is used only once its length proves that it fitted the
  // buffer. With 0 as the number, the system picks a unique name and creates the empty file
  // itself, which then remains for the caller to delete.
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(directory, L"vcz", 0, name) == 0) {
    throw EFileStreamError("Cannot create a temporary file. %s",
                           {SystemErrorText(static_cast<int>(GetLastError()))});
  }
  return Narrow(name);
}

}  // namespace base

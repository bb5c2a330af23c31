/*
 * Moves a configuration between disk and memory. Reading opens the file, checks its size, loads it
 * whole and hands the text to ParseConfig, so read failures and syntax errors come back in one
 * TParseResult. Writing formats the configuration first, fills a temporary file in the target's
 * directory, and moves it over the target only once its bytes are flushed.
 */
#include "dbengine/idapinst/ConfigFileIO.h"

#include <windows.h>

namespace engineconfig {

namespace {

class TFileHandle {
 public:
  explicit TFileHandle(HANDLE handle) : handle_(handle) {}
  ~TFileHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  // "\a.cfg" keeps its slash and gives "\", "X\a.cfg" gives "X", and a bare "a.cfg" gives ".", the
  // current directory.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

TParseResult ReadConfigFile(const std::string& path) {
  TParseResult result;
  TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file.IsOpen() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) {
    result.error = ceCannotRead;
    return result;
  }
  if (static_cast<uint64_t>(size.QuadPart) > kMaxFileSize) {
    result.error = ceTooLarge;
    return result;
  }
  std::string text(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // An empty file skips the read and parses as a configuration without sections. A read that
  // delivers fewer bytes than the size reported counts as a failure, so a cut text is never
  // parsed.
  if (!text.empty() && (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
                        read != text.size())) {
    result.error = ceCannotRead;
    return result;
  }
  return ParseConfig(text);
}

TConfigError WriteConfigFile(const std::string& path, const TEngineConfig& config) {
  const std::string text = FormatConfig(config);
  // A merge of two files within the limit can pass it; written, it could never be read again.
  if (text.size() > kMaxFileSize) return ceTooLarge;
  char temporary[MAX_PATH];
  // The 0 makes the call pick an unused name and create that file, which is why the open below
  // uses CREATE_ALWAYS rather than CREATE_NEW.
  if (GetTempFileNameA(DirectoryOf(path).c_str(), "cfg", 0, temporary) == 0) return ceCannotWrite;
  TFileHandle file(
      CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  const bool ok = file.IsOpen() &&
                  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                  written == text.size() && FlushFileBuffers(file.Get());
  // The file was opened without sharing, so it must be closed before it can be moved or deleted.
  file.Close();
  if (!ok || !MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temporary);
    return ceCannotWrite;
  }
  return ceNone;
}

}  // namespace engineconfig

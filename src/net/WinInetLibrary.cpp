/*
 * Fills a table of WinInet entry points from an already loaded module and keeps one process-wide
 * pointer for reading the server's last response. Binding returns that reader instead of storing
 * it, so the caller has to publish it through SetSharedResponseReader; until then
 * LastServerResponse gives an empty text. The path override and the shared reader are
 * function-local statics used without any locking.
 */
#include "net/WinInetLibrary.h"

#include <vector>

#include "base/Strings.h"
#include "net/NetErrors.h"
#include "platform/SystemFolders.h"

namespace net {

namespace {

std::string& LibraryPathOverride() {
  static std::string path;
  return path;
}

TInternetGetLastResponseInfoA& ResponseReader() {
  static TInternetGetLastResponseInfoA reader = nullptr;
  return reader;
}

constexpr DWORD kResponseBufferSize = 3000;

template <class F>
bool Lookup(HMODULE module, const char* exportName, F& procedure) {
  FARPROC found = GetProcAddress(module, exportName);
  // Through the generic function pointer type, which converts to any other without a warning.
  procedure = reinterpret_cast<F>(reinterpret_cast<void (*)()>(found));
  return found != nullptr;
}

[[noreturn]] void RaiseMissing(const char* messageName) {
  throw ENIL_FailLoadDLLProc("Failed to load the procedure %s from WININET.DLL", {messageName});
}

}  // namespace

std::string WinInetLibraryPath() {
  if (!LibraryPathOverride().empty()) return LibraryPathOverride();
  return base::JoinPath(platform::SystemFolder(), "WININET.DLL");
}

void SetWinInetLibraryPath(const std::string& fullPath) {
  LibraryPathOverride() = fullPath;
}

// The table is filled in place, so a missing export leaves it half bound: if InternetConnectA is
// absent, InternetOpenA is already set and the later fields keep their old values. The reader is
// looked up first and reaches the caller only when every lookup succeeded.
TInternetGetLastResponseInfoA BindWinInetProcedures(HMODULE module, TWinInetProcedures& procedures) {
  TInternetGetLastResponseInfoA reader = nullptr;
  if (!Lookup(module, "InternetGetLastResponseInfoA", reader)) RaiseMissing("InternetGetLastResponseInfo");
  if (!Lookup(module, "InternetOpenA", procedures.InternetOpenA)) RaiseMissing("InternetOpen");
  if (!Lookup(module, "InternetConnectA", procedures.InternetConnectA)) RaiseMissing("InternetConnect");
  if (!Lookup(module, "FtpSetCurrentDirectoryA", procedures.FtpSetCurrentDirectoryA)) {
    RaiseMissing("FtpSetCurrentDirectory");
  }
  if (!Lookup(module, "InternetCloseHandle", procedures.InternetCloseHandle)) {
    RaiseMissing("InternetCloseHandle");
  }
  if (!Lookup(module, "InternetQueryDataAvailable", procedures.InternetQueryDataAvailable)) {
    RaiseMissing("InternetQueryDataAvailable");
  }
  if (!Lookup(module, "InternetReadFile", procedures.InternetReadFile)) RaiseMissing("InternetReadFile");
  if (!Lookup(module, "FtpOpenFileA", procedures.FtpOpenFileA)) RaiseMissing("FtpOpenFile");
  if (!Lookup(module, "HttpOpenRequestA", procedures.HttpOpenRequestA)) RaiseMissing("HttpOpenRequest");
  if (!Lookup(module, "HttpSendRequestA", procedures.HttpSendRequestA)) RaiseMissing("HttpSendRequest");
  if (!Lookup(module, "HttpQueryInfoA", procedures.HttpQueryInfoA)) RaiseMissing("HttpQueryInfo");
  return reader;
}

TInternetGetLastResponseInfoA SharedResponseReader() {
  return ResponseReader();
}

void SetSharedResponseReader(TInternetGetLastResponseInfoA reader) {
  ResponseReader() = reader;
}

std::string LastServerResponse() {
  TInternetGetLastResponseInfoA reader = ResponseReader();
  if (reader == nullptr) return {};
  // One byte more than the reader is told about, 3001 against 3000, so a zero always follows the
  // text.
  std::vector<char> buffer(kResponseBufferSize + 1, '\0');
  DWORD error = 0;
  DWORD length = kResponseBufferSize;
  // A failed call counts as no response, and that includes a text too long for the buffer.
  if (!reader(&error, buffer.data(), &length)) return {};
  // Keeps the string inside the buffer whatever length the reader reports.
  if (length > kResponseBufferSize) length = kResponseBufferSize;
  return std::string(buffer.data(), length);
}

}  // namespace net

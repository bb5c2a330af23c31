/*
 * Sends one line of text to the inherited error stream, or to the parent's console when there is
 * none. The kind of stream then decides between UTF-16 for a console and raw bytes for the rest.
 * Failures are silent.
 */
#include "platform/StandardError.h"

#include "base/WindowsApi.h"

#include "base/Unicode.h"
#include "platform/OwnedHandle.h"

namespace platform {

namespace {

// The parent's console, opened once and kept for the life of the process.
HANDLE ParentConsole() {
  // A failed attach is remembered too: later calls get the same invalid handle and do not try
  // again.
  static const TOwnedHandle console = [] {
    if (AttachConsole(ATTACH_PARENT_PROCESS) == FALSE) return TOwnedHandle();
    return TOwnedHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  }();
  return console.Get();
}

HANDLE ErrorStream() {
  const HANDLE inherited = GetStdHandle(STD_ERROR_HANDLE);
  if (TKernelHandleTraits::IsValid(inherited)) return inherited;
  return ParentConsole();
}

}  // namespace

void WriteStandardError(const std::string& text) {
  const HANDLE stream = ErrorStream();
  if (!TKernelHandleTraits::IsValid(stream)) return;
  const std::string line = text + "\r\n";
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so it serves as the test for one.
  if (GetConsoleMode(stream, &mode) != FALSE) {
    const std::wstring wide = base::Widen(line);
    DWORD written = 0;
    WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // A pipe may take the bytes in parts.
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    DWORD written = 0;
    // Stopping at zero bytes written keeps the loop from running forever.
    if (WriteFile(stream, data, static_cast<DWORD>(left), &written, nullptr) == FALSE || written == 0) return;
    data += written;
    left -= written;
  }
}

}  // namespace platform

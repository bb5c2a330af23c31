/*
 * Joins a description with the system's text for an error code and throws both.
 */
#include "base/WindowsApi.h"

#include "platform/Win32Error.h"

#include "base/FileStream.h"

namespace platform {

EWin32Error::EWin32Error(const std::string& what, uint32_t errorCode)
    : base::EAPIRoutines("%s. %s", {what, base::SystemErrorText(static_cast<int>(errorCode))}),
      errorCode_(errorCode) {}

// Call it straight after the failure: another Windows call may replace the code.
void RaiseLastWin32Error(const std::string& what) {
  throw EWin32Error(what, GetLastError());
}

}  // namespace platform

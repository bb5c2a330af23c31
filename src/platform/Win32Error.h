#pragma once

#include <cstdint>
#include <string>

#include "base/Exceptions.h"

namespace platform {

// A Win32 call of the platform layer that failed. The text names what failed and where, then the
// system's reason; the system's error code is kept for callers whose own messages report it.
class EWin32Error : public base::EAPIRoutines {
 public:
  // The message is what, ". " and the system's text for errorCode.
  EWin32Error(const std::string& what, uint32_t errorCode);

  uint32_t ErrorCode() const { return errorCode_; }

 private:
  uint32_t errorCode_;
};

// Raises EWin32Error for what with the calling thread's last error code.
[[noreturn]] void RaiseLastWin32Error(const std::string& what);

}  // namespace platform

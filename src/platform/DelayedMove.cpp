#include "base/WindowsApi.h"

#include "platform/DelayedMove.h"

#include "base/Format.h"
#include "base/Unicode.h"
#include "platform/Win32Error.h"

namespace platform {

void MoveFileAtRestart(const std::string& source, const std::string& destination) {
  // Without MOVEFILE_REPLACE_EXISTING the move at the restart fails whenever the destination
  // exists, and a file in use always does: the replacement would be dropped without a word.
  if (!MoveFileExW(base::Widen(source).c_str(), base::Widen(destination).c_str(),
                   MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING)) {
    RaiseLastWin32Error(base::Format("Cannot schedule the move of \"%s\" to \"%s\" at the next restart",
                                     {source, destination}));
  }
}

}  // namespace platform

#include "platform/OleSession.h"

#include "base/WindowsApi.h"

#include <ole2.h>

#include "platform/Win32Error.h"

namespace platform {

TOleSession::TOleSession() {
  // S_FALSE (already initialised on this thread) succeeds too and must be balanced as well.
  const HRESULT result = OleInitialize(nullptr);
  if (FAILED(result)) throw EWin32Error("Cannot initialise OLE", static_cast<uint32_t>(result));
}

TOleSession::~TOleSession() {
  OleUninitialize();
}

}  // namespace platform

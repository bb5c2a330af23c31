#pragma once

#include <functional>

namespace base {

// Long work lets the message loop run at fixed points so that progress windows repaint and a
// Cancel button is seen. The forms toolkit installs the real pump; until then (and in the native
// build) this does nothing.
void ProcessMessages();
void SetProcessMessagesHook(std::function<void()> hook);

}  // namespace base

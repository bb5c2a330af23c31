#include "base/MessageLoopHook.h"

#include <utility>

namespace base {

namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void ProcessMessages() {
  if (Hook()) Hook()();
}

void SetProcessMessagesHook(std::function<void()> hook) {
  Hook() = std::move(hook);
}

void TMessagePacing::ProcessMessages() {
  const auto now = std::chrono::steady_clock::now();
  if (last_ != std::chrono::steady_clock::time_point{} && now - last_ < kInterval) return;
  last_ = now;
  base::ProcessMessages();
}

}  // namespace base

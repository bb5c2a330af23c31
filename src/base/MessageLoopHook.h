#pragma once

#include <chrono>
#include <functional>

namespace base {

// Long work lets the message loop run at fixed points so that progress windows repaint and a
// Cancel button is seen. The forms toolkit installs the real pump; until then (and in the native
// build) this does nothing.
void ProcessMessages();
void SetProcessMessagesHook(std::function<void()> hook);

// For a loop that reaches such a point every few kilobytes: the messages go through at most once
// an interval, still often enough for a window to keep up. Each look into the message queue is a
// round trip to the system (Wine's server), which cost more than the work between the points.
class TMessagePacing {
 public:
  static constexpr std::chrono::milliseconds kInterval{20};

  void ProcessMessages();

 private:
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace base

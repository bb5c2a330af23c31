#pragma once

#include <functional>

namespace base {

class TPersistent;

// An event that only says that something happened to sender.
using TNotifyEvent = std::function<void(TPersistent* sender)>;

}  // namespace base

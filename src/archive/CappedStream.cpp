/*
 * Cuts each write to the room between the inner stream's position and capacity_; at or past
 * capacity, that is zero.
 */
#include "archive/CappedStream.h"

#include <algorithm>

namespace archive {

size_t TCappedStream::Write(const void* buffer, size_t count) {
  const int64_t room = std::max<int64_t>(capacity_ - stream_->Position(), 0);
  return stream_->Write(buffer, static_cast<size_t>(std::min<int64_t>(room, static_cast<int64_t>(count))));
}

}  // namespace archive

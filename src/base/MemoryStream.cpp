/*
 * Read, Write and Seek share one position, which Seek may leave beyond the end of the bytes.
 */
#include "base/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace base {

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // Without the comparison the unsigned subtraction would wrap when the position is past the end.
  const size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  const size_t read = std::min(count, available);
  if (read > 0) std::memcpy(buffer, bytes_.data() + position_, read);
  position_ += read;
  return read;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Growing fills any gap with zeros: writing 2 bytes at position 6 of a 4-byte stream makes 8,
  // with bytes 4 and 5 zero.
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t from = origin == TSeekOrigin::soBeginning ? 0
                       : origin == TSeekOrigin::soCurrent ? static_cast<int64_t>(position_)
                                                          : static_cast<int64_t>(bytes_.size());
  // Stops at 0 for a negative target, with no upper limit.
  position_ = static_cast<size_t>(std::max<int64_t>(from + offset, 0));
  return static_cast<int64_t>(position_);
}

void TMemoryStream::SetSize(int64_t size) {
  bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  position_ = std::min(position_, bytes_.size());
}

}  // namespace base

#pragma once

#include <algorithm>
#include <cstdint>

#include "base/Stream.h"

namespace setuparc {

// A stream that keeps nothing: it counts what is written to it (adding it to total as well) and
// reads as empty.
class TCountingStream : public base::TStream {
 public:
  explicit TCountingStream(int64_t& total) : total_(total) {}

  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void*, size_t count) override {
    position_ += static_cast<int64_t>(count);
    size_ = std::max(size_, position_);
    total_ += static_cast<int64_t>(count);
    return count;
  }
  int64_t Seek(int64_t offset, base::TSeekOrigin origin) override {
    const int64_t from = origin == base::TSeekOrigin::soBeginning ? 0
                         : origin == base::TSeekOrigin::soCurrent ? position_
                                                                  : size_;
    position_ = std::max<int64_t>(from + offset, 0);
    return position_;
  }
  int64_t Size() override { return size_; }
  void SetSize(int64_t size) override {
    size_ = std::max<int64_t>(size, 0);
    position_ = std::min(position_, size_);
  }

 private:
  int64_t& total_;
  int64_t position_ = 0;
  int64_t size_ = 0;
};

}  // namespace setuparc

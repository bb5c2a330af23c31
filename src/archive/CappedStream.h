#pragma once

#include <cstdint>
#include <memory>

#include "base/Stream.h"

namespace archive {

// A stream that holds at most a given number of bytes, as a disk of that size does: a write that
// would pass the capacity writes what fits and comes up short. setuparc writes volumes of a chosen
// size through it, and tests simulate floppy disks with it.
class TCappedStream : public base::TStream {
 public:
  TCappedStream(std::unique_ptr<base::TStream> stream, int64_t capacity)
      : stream_(std::move(stream)), capacity_(capacity) {}

  size_t Read(void* buffer, size_t count) override { return stream_->Read(buffer, count); }
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, base::TSeekOrigin origin) override { return stream_->Seek(offset, origin); }
  int64_t Size() override { return stream_->Size(); }
  void SetSize(int64_t size) override { stream_->SetSize(size); }

 private:
  std::unique_ptr<base::TStream> stream_;
  int64_t capacity_;
};

}  // namespace archive

#pragma once

#include <cstdint>
#include <vector>

#include "base/Stream.h"

namespace base {

// Bytes held in memory behind the stream interface, for data small enough not to need a file of
// its own: a write past the end extends them, a read past the end comes up short.
class TMemoryStream : public TStream {
 public:
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  void SetSize(int64_t size) override;

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace base

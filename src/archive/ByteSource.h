#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace base {
class TFileStream;
}

namespace archive {

// Random access to bytes that may be too many to hold in memory at once (a whole executable file):
// parsers read the few parts they need.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Fills out with the bytes at offset; false when they are not all there.
  virtual bool ReadAt(uint64_t offset, std::span<uint8_t> out) const = 0;
};

// Bytes already in memory; the caller keeps them alive.
class TMemoryByteSource : public TByteSource {
 public:
  explicit TMemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  std::span<const uint8_t> bytes_;
};

// The bytes of a file, opened for reading while others may read and write it. Opening raises
// EFileStreamError as base::TFileStream does.
class TFileByteSource : public TByteSource {
 public:
  explicit TFileByteSource(const std::string& fileName);
  ~TFileByteSource() override;
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  std::unique_ptr<base::TFileStream> file_;
  uint64_t size_ = 0;
};

}  // namespace archive

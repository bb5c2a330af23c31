#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <type_traits>

namespace archive {

// Raised by TByteView for a read that would pass the end of its bytes. Parsers of outside input
// catch it at their boundary and treat the input as malformed.
class TOutOfBounds : public std::exception {
 public:
  const char* what() const noexcept override { return "read beyond the end of the data"; }
};

// A 64-bit count or offset as a size_t; raises TOutOfBounds when a 32-bit size_t cannot hold it.
// (A template, so that the branch a platform does not need is never compiled.)
template <class T>
size_t ToSize(T value) {
  static_assert(std::is_same_v<T, uint64_t>);
  if constexpr (std::is_same_v<T, size_t>) {
    return value;
  } else {
    if (value > SIZE_MAX) throw TOutOfBounds();
    return static_cast<size_t>(value);
  }
}

// Little-endian fields at given offsets of a block of bytes; every read is checked against the
// size of the block.
class TByteView {
 public:
  TByteView() = default;
  explicit TByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }
  // True when count bytes from offset lie inside the block (without overflow).
  bool Contains(size_t offset, size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  uint8_t U8(size_t offset) const { return Bytes(offset, 1)[0]; }
  uint16_t U16(size_t offset) const {
    auto b = Bytes(offset, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  uint32_t U32(size_t offset) const {
    auto b = Bytes(offset, 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  // The count bytes at offset.
  std::span<const uint8_t> Bytes(size_t offset, size_t count) const {
    if (!Contains(offset, count)) throw TOutOfBounds();
    return bytes_.subspan(offset, count);
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace archive

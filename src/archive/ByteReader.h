#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace archive {

// Reads little-endian fields one after the other from a block of bytes. Every read is checked
// against the end of the block and raises EVornCompress there; nothing is ever read through a
// cast of a packed structure. The Field and ShortString members match TByteWriter's, so that a
// record's one list of fields serves both directions.
class TByteReader {
 public:
  explicit TByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32();
  int64_t I64();
  // An IEEE 754 double.
  double F64();
  // The next count bytes.
  std::span<const uint8_t> Bytes(size_t count);

  void Field(uint8_t& value) { value = U8(); }
  void Field(uint16_t& value) { value = U16(); }
  void Field(uint32_t& value) { value = U32(); }
  void Field(int32_t& value) { value = I32(); }
  void Field(int64_t& value) { value = I64(); }
  void Field(double& value) { value = F64(); }
  template <size_t N>
  void Field(std::array<uint8_t, N>& value) {
    const auto bytes = Bytes(N);
    std::copy(bytes.begin(), bytes.end(), value.begin());
  }
  // A length byte and capacity character bytes in the ANSI code page, read as UTF-8. A length
  // beyond the capacity raises.
  void ShortString(std::string& value, size_t capacity);

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace archive

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace archive {

// Appends little-endian fields to a block of bytes: the writing half of TByteReader, with the same
// Field and ShortString members.
class TByteWriter {
 public:
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Room for a record of known size, taken at once rather than grown field by field.
  void Reserve(size_t count) { bytes_.reserve(count); }

  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value);
  void U32(uint32_t value);
  void I32(int32_t value);
  void I64(int64_t value);
  void F64(double value);
  void Append(const uint8_t* data, size_t count) { bytes_.insert(bytes_.end(), data, data + count); }

  void Field(uint8_t value) { U8(value); }
  void Field(uint16_t value) { U16(value); }
  void Field(uint32_t value) { U32(value); }
  void Field(int32_t value) { I32(value); }
  void Field(int64_t value) { I64(value); }
  void Field(double value) { F64(value); }
  template <size_t N>
  void Field(const std::array<uint8_t, N>& value) {
    Append(value.data(), N);
  }
  // The text in the ANSI code page, cut to capacity bytes, after its length byte; the rest of the
  // field is zero.
  void ShortString(const std::string& value, size_t capacity);

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace archive

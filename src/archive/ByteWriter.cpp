/*
 * Serializes values by appending to bytes_, low byte first; signed and floating values are
 * reinterpreted bit for bit and pass through the integer writers.
 */
#include "archive/ByteWriter.h"

#include <algorithm>
#include <bit>

#include "base/AnsiText.h"

namespace archive {

void TByteWriter::U16(uint16_t value) {
  U8(static_cast<uint8_t>(value & 0xFFU));
  U8(static_cast<uint8_t>(value >> 8));
}

void TByteWriter::U32(uint32_t value) {
  // For example, 0x12345678 is appended as 78 56 34 12.
  for (int shift = 0; shift < 32; shift += 8) U8(static_cast<uint8_t>(value >> shift & 0xFFU));
}

void TByteWriter::I32(int32_t value) {
  U32(std::bit_cast<uint32_t>(value));
}

void TByteWriter::I64(int64_t value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) U8(static_cast<uint8_t>(bits >> shift & 0xFFU));
}

void TByteWriter::F64(double value) {
  I64(std::bit_cast<int64_t>(value));
}

void TByteWriter::ShortString(const std::string& value, size_t capacity) {
  // The 255 limit keeps the length within its single byte.
  const std::string ansi = base::Utf8ToAnsi(value, std::min<size_t>(capacity, 255));
  U8(static_cast<uint8_t>(ansi.size()));
  bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
  // With capacity 20, "abc" becomes 3, three letters and 17 zeros: 21 bytes in total.
  bytes_.insert(bytes_.end(), capacity - ansi.size(), 0);
}

}  // namespace archive

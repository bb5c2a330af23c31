/*
 * Decodes little-endian fields from a block of bytes that the caller must keep alive. Every read
 * goes through Bytes, which alone checks the end and moves the position, and numbers are assembled
 * byte by byte, so neither alignment nor the machine's byte order matters.
 */
#include "archive/ByteReader.h"

#include <bit>
#include <cstring>

#include "base/AnsiText.h"
#include "base/Exceptions.h"

namespace archive {

std::span<const uint8_t> TByteReader::Bytes(size_t count) {
  // Comparing with the remainder cannot overflow as position plus count could. A refused read
  // leaves the position unchanged.
  if (count > Remaining()) {
    throw base::EVornCompress(
        "The data ends at byte %d where %d more bytes were expected",
        {static_cast<int64_t>(bytes_.size()), static_cast<int64_t>(count - Remaining())});
  }
  const auto result = bytes_.subspan(position_, count);
  position_ += count;
  return result;
}

uint8_t TByteReader::U8() {
  return Bytes(1)[0];
}

uint16_t TByteReader::U16() {
  const auto b = Bytes(2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TByteReader::U32() {
  const auto b = Bytes(4);
  // Widened before shifting: as an int, a top byte of 0x80 or more would be shifted into the sign
  // bit.
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

int32_t TByteReader::I32() {
  return std::bit_cast<int32_t>(U32());
}

namespace {

uint64_t U64Of(std::span<const uint8_t> b) {
  uint64_t bits = 0;
  // Runs from byte 7 down to byte 0, so the last byte ends up highest.
  for (size_t i = 8; i-- > 0;) bits = bits << 8 | b[i];
  return bits;
}

}  // namespace

int64_t TByteReader::I64() {
  return std::bit_cast<int64_t>(U64Of(Bytes(8)));
}

double TByteReader::F64() {
  return std::bit_cast<double>(U64Of(Bytes(8)));
}

void TByteReader::ShortString(std::string& value, size_t capacity) {
  const size_t start = position_;
  const uint8_t length = U8();
  // Takes the whole field whatever the length says, so the next field starts in the right place: a
  // text of 3 in a capacity of 15 still advances 16 bytes.
  const auto characters = Bytes(capacity);
  if (length > capacity) {
    throw base::EVornCompress("A text of %d characters at byte %d does not fit its field of %d",
                              {int{length}, static_cast<int64_t>(start), static_cast<int64_t>(capacity)});
  }
  value = base::AnsiToUtf8(std::string(characters.begin(), characters.begin() + length));
}

}  // namespace archive

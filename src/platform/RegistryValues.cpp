/*
 * Converts between raw registry bytes and typed values, without calling the registry. Both
 * directions share the two little-endian helpers, so what an encoder writes its matching decoder
 * reads back. Decoders check the type, and for fixed-size values the exact size, before touching a
 * byte.
 */
#include "platform/RegistryValues.h"

#include <bit>

#include "base/Unicode.h"

namespace platform {

namespace {

// Registry integers and dates are little-endian on every Windows; the bytes are assembled
// explicitly all the same.
uint64_t LoadLittleEndian(const uint8_t* bytes, size_t count) {
  uint64_t value = 0;
  // Runs from the last byte down: 34 12 gives 0x12, then 0x1234. A count above 8 would shift the
  // first bytes out.
  for (size_t i = count; i > 0; --i) value = (value << 8) | bytes[i - 1];
  return value;
}

void StoreLittleEndian(uint64_t value, size_t count, std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < count; ++i) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    value >>= 8;
  }
}

}  // namespace

std::optional<std::string> DecodeRegistryString(uint32_t type, std::span<const uint8_t> data) {
  // An expandable string comes back with its %NAME% parts unexpanded.
  if (type != kRegString && type != kRegExpandString) return std::nullopt;
  std::u16string text;
  text.reserve(data.size() / 2);
  // Comparing i + 1 avoids the wrap that size() - 1 would have on empty data; with 5 bytes, units
  // start at 0 and 2 only.
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(LoadLittleEndian(&data[i], 2));
    // The terminator may be missing, so the end of the data also ends the text.
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return base::Utf16ToUtf8(text);
}

std::optional<int32_t> DecodeRegistryInteger(uint32_t type, std::span<const uint8_t> data) {
  if (type != kRegInteger || data.size() != 4) return std::nullopt;
  // FF FF FF FF becomes -1.
  return static_cast<int32_t>(static_cast<uint32_t>(LoadLittleEndian(data.data(), 4)));
}

std::optional<double> DecodeRegistryDateTime(uint32_t type, std::span<const uint8_t> data) {
  if (type != kRegBinary || data.size() != 8) return std::nullopt;
  return std::bit_cast<double>(LoadLittleEndian(data.data(), 8));
}

std::vector<uint8_t> EncodeRegistryString(const std::string& text) {
  const std::u16string units = base::Utf8ToUtf16(text);
  std::vector<uint8_t> bytes;
  bytes.reserve(2 * (units.size() + 1));
  for (const char16_t unit : units) StoreLittleEndian(unit, 2, bytes);
  bytes.insert(bytes.end(), {0, 0});  // string data includes its terminating NUL
  return bytes;
}

std::vector<uint8_t> EncodeRegistryInteger(int32_t value) {
  std::vector<uint8_t> bytes;
  StoreLittleEndian(static_cast<uint32_t>(value), 4, bytes);
  return bytes;
}

std::vector<uint8_t> EncodeRegistryDateTime(double value) {
  std::vector<uint8_t> bytes;
  StoreLittleEndian(std::bit_cast<uint64_t>(value), 8, bytes);
  return bytes;
}

}  // namespace platform

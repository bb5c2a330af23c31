#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The registry's value types this program reads, by their numbers in the registry itself, so
// that the decoding below builds without the Windows headers.
inline constexpr uint32_t kRegString = 1;        // REG_SZ
inline constexpr uint32_t kRegExpandString = 2;  // REG_EXPAND_SZ
inline constexpr uint32_t kRegBinary = 3;        // REG_BINARY
inline constexpr uint32_t kRegInteger = 4;       // REG_DWORD (little-endian)

// The typed views of a value's raw bytes as the registry returns them. Whatever another program
// left under our keys can be in them, so each answers nothing for a type or size it does not
// expect rather than guessing.
// A string value is UTF-16LE up to its first NUL (or its end); an odd last byte is ignored.
std::optional<std::string> DecodeRegistryString(uint32_t type, std::span<const uint8_t> data);
std::optional<int32_t> DecodeRegistryInteger(uint32_t type, std::span<const uint8_t> data);
// A date-time is the 8 bytes of a little-endian double.
std::optional<double> DecodeRegistryDateTime(uint32_t type, std::span<const uint8_t> data);

// The raw bytes of the same values, as they are written.
std::vector<uint8_t> EncodeRegistryString(const std::string& text);
std::vector<uint8_t> EncodeRegistryInteger(int32_t value);
std::vector<uint8_t> EncodeRegistryDateTime(double value);

}  // namespace platform

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace archive {

// The fixed part of a version resource (the value of its root block), as far as this system
// reads it.
struct TFixedFileInfo {
  uint32_t fileVersionMS = 0;
  uint32_t fileVersionLS = 0;
  uint32_t productVersionMS = 0;
  uint32_t productVersionLS = 0;
  uint32_t fileOS = 0;
  uint32_t fileType = 0;
  uint32_t fileSubtype = 0;
};

// The record read from the root block's value; nothing when the value is shorter than the
// 52-byte record.
std::optional<TFixedFileInfo> ParseFixedFileInfo(std::span<const uint8_t> value);

// The four 16-bit parts of a version in decimal, joined with "." ("1.2.3.4").
std::string DottedVersion(uint32_t mostSignificant, uint32_t leastSignificant);
// The readable texts of the operating system, type and subtype values.
std::string FileOSText(uint32_t fileOS);
std::string FileTypeText(uint32_t fileType);
// Empty for types other than drivers and fonts.
std::string FileSubTypeText(uint32_t fileType, uint32_t fileSubtype);

}  // namespace archive

/*
 * Decodes the fixed part of a version resource and turns its numbers into display text.
 * ParseFixedFileInfo extracts the raw values; the text functions take those values separately and
 * do not depend on the parser. Codes are translated by exact match in constant tables, so an
 * unfamiliar value yields "Unknown" instead of an error.
 */
#include "archive/FixedFileInfo.h"

#include "archive/ByteView.h"

namespace archive {

namespace {
constexpr size_t kFixedFileInfoSize = 52;

struct TCodeText {
  uint32_t code;
  const char* text;
};

// Codes are compared whole, not bit by bit, so each supported combination needs its own row:
// 0x10004 is listed, while 0x20003 gives "Unknown".
std::string Lookup(std::span<const TCodeText> table, uint32_t code) {
  for (const auto& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return "Unknown";
}

constexpr TCodeText kFileOS[] = {
    {1, "Windows 3.0 or later"},
    {2, "16 bit OS/2 Presentation Manager"},
    {3, "32 bit OS/2 Presentation Manager"},
    {4, "32 bit Windows"},
    {0x10000, "MS-Dos"},
    {0x10001, "Windows 3.0 or later with MS-Dos"},
    {0x10004, "32 bit Windows with MS-Dos"},
    {0x20000, "16 bit OS/2"},
    {0x20002, "16 bit OS/2 with Presentation Manager"},
    {0x30000, "32 bit OS/2"},
    {0x30003, "32 bit OS/2 with Presentation Manager"},
    {0x40000, "Windows NT"},
    {0x40004, "Windows NT with 32 bit Windows"},
};

// There is no row for 6, so that code reads as "Unknown".
constexpr TCodeText kFileType[] = {
    {1, "Application"}, {2, "Dynamic-Link Library"},  {3, "Device Driver"},
    {4, "Font"},        {5, "Virtual Device Driver"}, {7, "Static-Link Library"},
};

// These two must agree with the driver and font rows of kFileType, because they choose the subtype
// table.
constexpr uint32_t kTypeDriver = 3;
constexpr uint32_t kTypeFont = 4;

constexpr TCodeText kDriverSubtype[] = {
    {1, "Printer"}, {2, "Keyboard"}, {3, "Language"},    {4, "Display"}, {5, "Mouse"},
    {6, "Network"}, {7, "System"},   {8, "Installable"}, {9, "Sound"},   {10, "Communications"},
};

constexpr TCodeText kFontSubtype[] = {{1, "Raster"}, {2, "Vector"}, {3, "TrueType"}};
}  // namespace

std::optional<TFixedFileInfo> ParseFixedFileInfo(std::span<const uint8_t> value) {
  // This test also covers the reads below: the furthest ends at byte 44, so TByteView does not
  // raise TOutOfBounds here.
  if (value.size() < kFixedFileInfoSize) return std::nullopt;
  const TByteView view(value);
  TFixedFileInfo info;
  // Offset 0 holds the signature and 4 the structure version; neither decides anything here.
  info.fileVersionMS = view.U32(8);
  info.fileVersionLS = view.U32(12);
  info.productVersionMS = view.U32(16);
  info.productVersionLS = view.U32(20);
  // The bytes from 24 to 31 are skipped, hence the jump from offset 20 to 32.
  info.fileOS = view.U32(32);
  info.fileType = view.U32(36);
  info.fileSubtype = view.U32(40);
  return info;
}

std::string DottedVersion(uint32_t mostSignificant, uint32_t leastSignificant) {
  return std::to_string(mostSignificant >> 16) + "." + std::to_string(mostSignificant & 0xFFFF) + "." +
         std::to_string(leastSignificant >> 16) + "." + std::to_string(leastSignificant & 0xFFFF);
}

std::string FileOSText(uint32_t fileOS) {
  return Lookup(kFileOS, fileOS);
}

std::string FileTypeText(uint32_t fileType) {
  return Lookup(kFileType, fileType);
}

std::string FileSubTypeText(uint32_t fileType, uint32_t fileSubtype) {
  // A subtype has meaning only together with its type: 1 is "Printer" for a driver but "Raster"
  // for a font.
  if (fileType == kTypeDriver) return Lookup(kDriverSubtype, fileSubtype);
  if (fileType == kTypeFont) return Lookup(kFontSubtype, fileSubtype);
  return {};
}

}  // namespace archive

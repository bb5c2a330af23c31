/*
 * Finds the certificate table entry of a PE image by following its headers: the DOS header gives
 * the PE header's offset, the file header the optional header's size, and the optional header's
 * magic the place of the directory count. No result means unusable headers; a result with all
 * fields zero means the entry does not exist.
 */
#include "archive/PeSecurityDirectory.h"

#include <vector>

#include "archive/ByteView.h"
#include "archive/PeLayout.h"

namespace archive {

namespace {

using namespace pe;
constexpr uint32_t kSecurityDataDirectory = 4;

std::optional<std::vector<uint8_t>> ReadBytes(const TByteSource& image, uint64_t offset, size_t count) {
  std::vector<uint8_t> bytes(count);
  if (!image.ReadAt(offset, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<TPeSecurityDirectory> ReadPeSecurityDirectory(const TByteSource& image) {
  const auto dosHeader = ReadBytes(image, 0, kDosHeaderSize);
  if (!dosHeader) return std::nullopt;
  const TByteView dos(*dosHeader);
  if (dos.U16(0) != kDosSignature) return std::nullopt;
  const uint64_t peOffset = dos.U32(kPeOffsetField);
  const auto fileHeaderBytes = ReadBytes(image, peOffset, kFileHeaderSize);
  if (!fileHeaderBytes) return std::nullopt;
  const TByteView fileHeader(*fileHeaderBytes);
  if (fileHeader.U32(0) != kPeSignature) return std::nullopt;
  const uint16_t optionalHeaderSize = fileHeader.U16(20);
  const uint64_t optionalHeaderOffset = peOffset + kFileHeaderSize;
  // Only the stated size is read, so a field beyond it fails the Contains checks below.
  const auto optionalHeaderBytes = ReadBytes(image, optionalHeaderOffset, optionalHeaderSize);
  if (!optionalHeaderBytes) return std::nullopt;
  const TByteView optionalHeader(*optionalHeaderBytes);
  size_t directoryCountField = 0;
  if (!optionalHeader.Contains(0, 2)) return std::nullopt;
  switch (optionalHeader.U16(0)) {
    case kPe32Magic:
      directoryCountField = 92;
      break;
    case kPe32PlusMagic:
      directoryCountField = 108;
      break;
    default:
      return std::nullopt;
  }
  if (!optionalHeader.Contains(directoryCountField, 4)) return std::nullopt;
  TPeSecurityDirectory directory;
  // The count must be at least 5 for entry 4 to exist.
  if (optionalHeader.U32(directoryCountField) <= kSecurityDataDirectory) return directory;
  // For PE32 this is 92 + 4 + 4 * 8 = 128, for PE32+ 108 + 4 + 32 = 144, both counted from the
  // optional header's start.
  const size_t entry = directoryCountField + 4 + kSecurityDataDirectory * kDataDirectorySize;
  // The header says it has the entry; one cut off by its own size is a broken header.
  if (!optionalHeader.Contains(entry, kDataDirectorySize)) return std::nullopt;
  directory.entryOffset = optionalHeaderOffset + entry;
  directory.tableStart = optionalHeader.U32(entry);
  directory.tableSize = optionalHeader.U32(entry + 4);
  return directory;
}

}  // namespace archive

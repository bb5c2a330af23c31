#include "archive/PeVersionResource.h"

#include <algorithm>
#include <initializer_list>

#include "archive/ByteView.h"
#include "archive/PeLayout.h"
#include "archive/VersionBlockTree.h"
#include "base/Exceptions.h"

namespace archive {

namespace {
using namespace pe;
constexpr size_t kResourceDataDirectory = 2;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kResourceDirectorySize = 16;
constexpr size_t kResourceEntrySize = 8;
constexpr size_t kResourceDataEntrySize = 16;
constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kVersionInfoName = 1;
constexpr uint32_t kUSEnglish = 0x409;
constexpr uint32_t kLanguageNeutral = 0;
constexpr uint32_t kHighBit = 0x80000000;
constexpr uint32_t kMaxVersionResource = 0x10000;

struct TSection {
  uint32_t virtualAddress = 0;
  uint32_t rawSize = 0;
  uint32_t rawOffset = 0;
};

struct TResourceEntry {
  uint32_t name = 0;
  uint32_t offsetToData = 0;
};

// The first entry whose numeric name is the first of preferred that occurs, else the first entry;
// nullptr for an empty directory.
const TResourceEntry* Preferred(const std::vector<TResourceEntry>& entries,
                                std::initializer_list<uint32_t> preferred) {
  for (uint32_t id : preferred) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const TResourceEntry& entry) { return entry.name == id; });
    if (found != entries.end()) return &*found;
  }
  return entries.empty() ? nullptr : &entries.front();
}

// The parts of a PE image on the way to its resources. Every read that finds its bytes missing
// raises TOutOfBounds.
class TPeImage {
 public:
  explicit TPeImage(const TByteSource& source) : source_(source) {}

  // Reads the headers and the section table; false when this is not a PE image or it has no
  // resource directory.
  bool LoadHeaders();
  std::optional<std::vector<uint8_t>> VersionResource() const;

 private:
  std::vector<uint8_t> Read(uint64_t offset, uint64_t count) const;
  // The bytes at a relative virtual address, all of them inside one section's file data.
  std::vector<uint8_t> ReadRva(uint64_t rva, uint64_t count) const;
  // The entries of the resource directory at offset from the start of the resource data.
  std::vector<TResourceEntry> ReadDirectory(uint32_t offset) const;

  const TByteSource& source_;
  std::vector<TSection> sections_;
  uint32_t resourceRva_ = 0;
};

std::vector<uint8_t> TPeImage::Read(uint64_t offset, uint64_t count) const {
  if (count > source_.Size()) throw TOutOfBounds();
  std::vector<uint8_t> bytes(ToSize(count));
  if (!source_.ReadAt(offset, bytes)) throw TOutOfBounds();
  return bytes;
}

bool TPeImage::LoadHeaders() {
  if (source_.Size() < kDosHeaderSize) return false;
  const auto dosHeader = Read(0, kDosHeaderSize);
  const TByteView dos(dosHeader);
  if (dos.U16(0) != kDosSignature) return false;
  const uint64_t peOffset = dos.U32(kPeOffsetField);

  const auto fileHeaderBytes = Read(peOffset, kFileHeaderSize);
  const TByteView fileHeader(fileHeaderBytes);
  if (fileHeader.U32(0) != kPeSignature) return false;
  const uint16_t sectionCount = fileHeader.U16(6);
  const uint16_t optionalHeaderSize = fileHeader.U16(20);

  const uint64_t optionalHeaderOffset = peOffset + kFileHeaderSize;
  const auto optionalHeaderBytes = Read(optionalHeaderOffset, optionalHeaderSize);
  const TByteView optionalHeader(optionalHeaderBytes);
  size_t directoryCountField = 0;
  switch (optionalHeader.U16(0)) {
    case kPe32Magic:
      directoryCountField = 92;
      break;
    case kPe32PlusMagic:
      directoryCountField = 108;
      break;
    default:
      return false;
  }
  const size_t directoriesStart = directoryCountField + 4;
  if (optionalHeader.U32(directoryCountField) <= kResourceDataDirectory) return false;
  const size_t resourceDirectory = directoriesStart + kResourceDataDirectory * kDataDirectorySize;
  resourceRva_ = optionalHeader.U32(resourceDirectory);
  if (resourceRva_ == 0) return false;

  const auto sectionTable =
      Read(optionalHeaderOffset + optionalHeaderSize, uint64_t{sectionCount} * kSectionHeaderSize);
  const TByteView sections(sectionTable);
  for (size_t i = 0; i < sectionCount; ++i) {
    const size_t header = i * kSectionHeaderSize;
    sections_.push_back({sections.U32(header + 12), sections.U32(header + 16), sections.U32(header + 20)});
  }
  return true;
}

std::vector<uint8_t> TPeImage::ReadRva(uint64_t rva, uint64_t count) const {
  for (const auto& section : sections_) {
    if (rva >= section.virtualAddress && rva - section.virtualAddress <= section.rawSize &&
        count <= section.rawSize - (rva - section.virtualAddress)) {
      return Read(section.rawOffset + (rva - section.virtualAddress), count);
    }
  }
  throw TOutOfBounds();
}

std::vector<TResourceEntry> TPeImage::ReadDirectory(uint32_t offset) const {
  const uint64_t start = uint64_t{resourceRva_} + offset;
  const auto headerBytes = ReadRva(start, kResourceDirectorySize);
  const TByteView header(headerBytes);
  const size_t count = size_t{header.U16(12)} + header.U16(14);  // named entries, then numbered ones
  const auto entryBytes = ReadRva(start + kResourceDirectorySize, count * kResourceEntrySize);
  const TByteView entries(entryBytes);
  std::vector<TResourceEntry> result;
  for (size_t i = 0; i < count; ++i) {
    result.push_back({entries.U32(i * kResourceEntrySize), entries.U32(i * kResourceEntrySize + 4)});
  }
  return result;
}

std::optional<std::vector<uint8_t>> TPeImage::VersionResource() const {
  const auto types = ReadDirectory(0);
  const auto version = std::find_if(types.begin(), types.end(), [](const TResourceEntry& entry) {
    return entry.name == kRtVersion && (entry.offsetToData & kHighBit) != 0;
  });
  if (version == types.end()) return std::nullopt;

  // The directory levels are type, name and language; each deeper level must be a directory
  // until the language level, whose entry leads to the data. The choice among names and
  // languages is the one the Win32 functions make on an English system, so that both readers
  // agree on files that carry the resource in many languages.
  const auto names = ReadDirectory(version->offsetToData & ~kHighBit);
  const TResourceEntry* name = Preferred(names, {kVersionInfoName});
  if (name == nullptr || (name->offsetToData & kHighBit) == 0) return std::nullopt;
  const auto languages = ReadDirectory(name->offsetToData & ~kHighBit);
  const TResourceEntry* language = Preferred(languages, {kUSEnglish, kLanguageNeutral});
  if (language == nullptr || (language->offsetToData & kHighBit) != 0) return std::nullopt;

  const auto dataEntryBytes =
      ReadRva(uint64_t{resourceRva_} + language->offsetToData, kResourceDataEntrySize);
  const TByteView dataEntry(dataEntryBytes);
  // Unlike the directory offsets, the data's position is an address of the image, not an offset
  // from the resource directory.
  const uint32_t dataRva = dataEntry.U32(0);
  const uint32_t dataSize = std::min(dataEntry.U32(4), kMaxVersionResource);
  if (dataSize == 0) return std::nullopt;
  return ReadRva(dataRva, dataSize);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadPeVersionResource(const TByteSource& image) {
  try {
    TPeImage pe(image);
    if (!pe.LoadHeaders()) return std::nullopt;
    return pe.VersionResource();
  } catch (const TOutOfBounds&) {
    return std::nullopt;
  }
}

std::unique_ptr<TVersionData> ReadPeVersionData(const std::string& fileName) {
  std::optional<std::vector<uint8_t>> resource;
  try {
    resource = ReadPeVersionResource(TFileByteSource(fileName));
  } catch (const base::EFileStreamError&) {
    return nullptr;  // a missing or unreadable file has no version information
  }
  if (!resource) return nullptr;
  return std::make_unique<TVersionBlockTree>(std::move(*resource));
}

}  // namespace archive

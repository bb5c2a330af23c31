/*
 * Converts directory entries between memory and their fixed-size records, and brings names,
 * versions, dates and positions into the form those records can hold. Reading and writing share
 * the field list in HeaderFields, so the two directions cannot drift apart. The stream methods
 * move a whole record in one call and turn failures into EVornCompress.
 */
#include "archive/FileHeader.h"

#include <limits>

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/AnsiText.h"
#include "base/Exceptions.h"
#include "base/Stream.h"

namespace archive {

namespace {
constexpr const char* kCannotReadHeaders =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
constexpr const char* kCannotWriteHeaders = "Could not write the file headers for the compressed file";

// A text as it comes back from a field of that capacity.
std::string AsStored(const std::string& text, size_t capacity) {
  // The capacity counts code page bytes, not UTF-8 bytes, so the cut has to happen between the two
  // conversions.
  return base::AnsiToUtf8(base::Utf8ToAnsi(text, capacity));
}
}  // namespace

std::array<uint8_t, kFileHeaderSize> HeaderBytes(const TFileHeaderRecord& record) {
  TByteWriter writer;
  HeaderFields(record, writer);
  std::array<uint8_t, kFileHeaderSize> bytes{};
  // The copy has no bound of its own: the fields must add up to no more than kFileHeaderSize. The
  // texts take 101 and 21 bytes with their length bytes.
  std::copy(writer.Bytes().begin(), writer.Bytes().end(), bytes.begin());
  return bytes;
}

TFileHeaderRecord HeaderFromBytes(const std::array<uint8_t, kFileHeaderSize>& bytes) {
  TFileHeaderRecord record;
  TByteReader reader(bytes);
  HeaderFields(record, reader);
  return record;
}

int32_t ArchivePosition(int64_t position, const std::string& archive) {
  if (position > std::numeric_limits<int32_t>::max()) {
    throw base::EVornCompress("The compressed file %s cannot grow beyond 2 GB", {archive});
  }
  return static_cast<int32_t>(position);
}

base::TDateTime ArchiveDateOfFileTime(uint64_t fileTime) {
  // Time zones lie whole minutes apart, so cutting the UTC time to even seconds cuts the local one.
  constexpr uint64_t kTwoSeconds = 20'000'000;
  // File times count 100-nanosecond units, so 50,000,000 (5 seconds) is cut to 40,000,000 (4
  // seconds).
  return base::FileTimeToDateTime(fileTime - fileTime % kTwoSeconds);
}

void TFileHeader::ReadFromStream(base::TStream& stream) {
  std::array<uint8_t, kFileHeaderSize> bytes{};
  if (stream.Read(bytes.data(), bytes.size()) != bytes.size()) throw base::EVornCompress(kCannotReadHeaders);
  try {
    // Only the record part is assigned, and only after parsing succeeds; SourcePath is kept, and a
    // failure leaves the earlier fields intact.
    static_cast<TFileHeaderRecord&>(*this) = HeaderFromBytes(bytes);
  } catch (const base::EVornCompress&) {
    throw base::EVornCompress(kCannotReadHeaders);
  }
  LoadedFromArchive = true;
}

void TFileHeader::WriteToStream(base::TStream& stream) const {
  const auto bytes = HeaderBytes(*this);
  if (stream.Write(bytes.data(), bytes.size()) != bytes.size())
    throw base::EVornCompress(kCannotWriteHeaders);
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string StoredFileName(const std::string& path) {
  // Comparing a raw path with a stored FileName could miss a cut or converted name; this gives
  // both the same form.
  return AsStored(path, kFileNameCapacity);
}

std::string StoredFileVersion(const std::string& version) {
  return AsStored(version, kFileVersionCapacity);
}

bool TFileHeader::IsValid() const {
  return !IsBlank(FileName);
}

}  // namespace archive

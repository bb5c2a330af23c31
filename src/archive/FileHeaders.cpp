/*
 * Keeps an archive's directory in memory and moves it between that form and a stream. Loading
 * replaces the entries and passes each one read through the same validity gate as entries added by
 * hand. Saving writes a short preamble and, when the spanned flag is set, the entries right behind
 * it. Name lookups go through an index that catches up with the entry list on demand, so clearing
 * the list has to reset both.
 */
#include "archive/FileHeaders.h"

#include <limits>

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/Exceptions.h"
#include "base/Stream.h"
#include "base/Strings.h"
#include "base/TextCompare.h"

namespace archive {

namespace {
constexpr const char* kCannotReadHeaders =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
constexpr const char* kCannotReadCount = "Could not read the file header count for the compressed file";
constexpr const char* kCannotWriteHeaders = "Could not write the file headers for the compressed file";
// Four bytes of entry count, then one byte for the layout flag.
constexpr int64_t kPreambleSize = 5;
constexpr auto kHeaderSize = static_cast<int64_t>(kFileHeaderSize);
}  // namespace

void TFileHeaders::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw base::EVornCompress("%d is an invalid TFileHeader index in TFileHeaders.GetFileHeaders", {index});
  }
}

TFileHeader& TFileHeaders::FileHeaders(int index) {
  CheckIndex(index);
  return *headers_[static_cast<size_t>(index)];
}

const TFileHeader& TFileHeaders::FileHeaders(int index) const {
  CheckIndex(index);
  return *headers_[static_cast<size_t>(index)];
}

void TFileHeaders::Add(std::unique_ptr<TFileHeader> header) {
  if (!header || !header->IsValid()) throw base::EVornCompress("Tried to add an invalid file header");
  headers_.push_back(std::move(header));
}

// The layout flag survives, so a directory that is cleared and refilled keeps its layout.
void TFileHeaders::Clear() {
  headers_.clear();
  firstByName_.clear();
  indexed_ = 0;
}

int TFileHeaders::IndexOfName(std::string_view line) const {
  const std::string name = base::Field(line, 1, ';');
  // Only entries added since the last lookup are indexed. emplace leaves an existing key alone, so
  // with "A.txt" at 0 and "a.TXT" at 3 the result stays 0.
  for (; indexed_ < headers_.size(); ++indexed_) {
    firstByName_.emplace(headers_[indexed_]->FileName, static_cast<int>(indexed_));
  }
  const auto found = firstByName_.find(name);
  return found == firstByName_.end() ? -1 : found->second;
}

void TFileHeaders::LoadFromStream(base::TStream& stream, int64_t offset) {
  Clear();
  stream.SetPosition(offset);
  uint8_t preamble[kPreambleSize];
  if (stream.Read(preamble, sizeof preamble) != sizeof preamble) throw base::EVornCompress(kCannotReadCount);
  TByteReader reader(preamble);
  const int32_t count = reader.I32();
  spanned_ = reader.U8() != 0;

  // Every entry takes 172 bytes of the stream, so a count the rest of it cannot hold is corrupt,
  // and allocating for it is never tried.
  int64_t position = offset + kPreambleSize;
  const int64_t available = stream.Size() - position;
  // With 344 bytes left after the preamble, 344 / 172 allows a count of 2, and 3 is refused.
  if (count < 0 || count > available / kHeaderSize) throw base::EVornCompress(kCannotReadHeaders);
  headers_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    stream.SetPosition(position);
    auto header = std::make_unique<TFileHeader>();
    header->ReadFromStream(stream);
    // Headers follow one another in both layouts; a chain that leads back would never end.
    const int64_t next = offset + header->NextHeader;
    // NextHeader counts from offset, not from the stream's start: with offset 1000 the first entry
    // lies at 1005, so its NextHeader must be at least 177. The last entry's link is not checked
    // because nothing is read through it.
    if (i + 1 < count && next < position + kHeaderSize) throw base::EVornCompress(kCannotReadHeaders);
    position = next;
    Add(std::move(header));
  }
}

// Leaves the stream just behind the preamble, where SaveToStream goes on with the first entry.
void TFileHeaders::SavePreamble(base::TStream& stream, int32_t count) const {
  stream.SetPosition(0);
  TByteWriter preamble;
  preamble.I32(count);
  preamble.U8(spanned_ ? 1 : 0);
  if (stream.Write(preamble.Bytes().data(), preamble.Bytes().size()) != preamble.Bytes().size()) {
    throw base::EVornCompress(kCannotWriteHeaders);
  }
}

void TFileHeaders::SaveToStream(base::TStream& stream) {
  SavePreamble(stream, Count());
  if (!spanned_) return;
  for (auto& header : headers_) {
    const int64_t next = stream.Position() + kHeaderSize;
    // NextHeader is 32-bit, so the limit is tested before the cast. The first entry, at 5, gets
    // 177 and the second 349.
    if (next > std::numeric_limits<int32_t>::max()) throw base::EVornCompress(kCannotWriteHeaders);
    header->NextHeader = static_cast<int32_t>(next);
    header->WriteToStream(stream);
  }
}

void TFileHeaders::ComputeTotals(TlzhFileStats& stats) const {
  ComputeTotals(stats, Count());
}

void TFileHeaders::ComputeTotals(TlzhFileStats& stats, int count) const {
  stats.TotalBytesDone = 0;
  stats.TotalPercentDone = 0;
  stats.Done = false;
  stats.TotalSize = 0;
  stats.TotalCompressedSize = 0;
  // A count beyond the directory covers all of it; zero or less leaves the sizes at 0.
  for (int i = 0; i < count && i < Count(); ++i) {
    stats.TotalSize += headers_[static_cast<size_t>(i)]->FileSize;
    stats.TotalCompressedSize += headers_[static_cast<size_t>(i)]->CompressedSize;
  }
  // The ratio is the compressed share of the original: 30 of 120 bytes gives 25.
  stats.TotalCompressionRatio = Percentage(stats.TotalCompressedSize, stats.TotalSize);
}

}  // namespace archive

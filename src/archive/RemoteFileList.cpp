/*
 * Converts records to the list's bytes and back. Both directions go through the shared
 * RemoteFileFields template, so one field order serves the TByteReader and the TByteWriter alike.
 * Text is held as ANSI inside a record: MakeRemoteFileRecord converts it from UTF-8 on the way in,
 * and Name and Version convert it back on the way out.
 */
#include "archive/RemoteFileList.h"

#include <algorithm>

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/AnsiText.h"

namespace archive {

namespace {

template <size_t N>
std::string ZeroTerminated(const std::array<uint8_t, N>& field) {
  // Without a zero byte in the field, end is the array's end and all N bytes are the text.
  const auto end = std::find(field.begin(), field.end(), uint8_t{0});
  return base::AnsiToUtf8(std::string(field.begin(), end));
}

template <size_t N>
void FillZeroTerminated(std::array<uint8_t, N>& field, const std::string& text) {
  // Only the text's own bytes are copied, so the terminating zero comes from the record's zero
  // initialiser: the field must still be all zero here.
  const std::string ansi = base::Utf8ToAnsi(text, N - 1);
  std::copy(ansi.begin(), ansi.end(), field.begin());
}

}  // namespace

std::string TRemoteFileRecord::Name() const {
  return ZeroTerminated(name);
}

std::string TRemoteFileRecord::Version() const {
  return ZeroTerminated(version);
}

TRemoteFileRecord MakeRemoteFileRecord(int32_t size, base::TDateTime date, const std::string& name,
                                       const std::string& version) {
  TRemoteFileRecord record;
  record.size = size;
  record.date = date;
  FillZeroTerminated(record.name, name);
  FillZeroTerminated(record.version, version);
  return record;
}

std::optional<std::vector<TRemoteFileRecord>> ParseRemoteFileList(std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  if (reader.Remaining() < 4) return std::nullopt;
  const int32_t count = reader.I32();
  // Dividing what remains, instead of multiplying the count, cannot overflow and bounds the
  // allocation below: 150 bytes left hold 150 / 72 = 2 records, so a count of 3 is refused.
  if (count < 0 || reader.Remaining() / kRemoteFileRecordSize < static_cast<size_t>(count))
    return std::nullopt;
  std::vector<TRemoteFileRecord> records(static_cast<size_t>(count));
  for (TRemoteFileRecord& record : records) RemoteFileFields(record, reader);
  return records;
}

std::vector<uint8_t> RemoteFileListBytes(const std::vector<TRemoteFileRecord>& records) {
  TByteWriter writer;
  writer.Reserve(4 + records.size() * kRemoteFileRecordSize);
  writer.Field(static_cast<int32_t>(records.size()));
  for (TRemoteFileRecord record : records) RemoteFileFields(record, writer);
  return writer.Bytes();
}

}  // namespace archive

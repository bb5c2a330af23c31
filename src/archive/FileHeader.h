#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace base {
class TStream;
}

namespace archive {

// The size of a header record in an archive.
constexpr size_t kFileHeaderSize = 172;

// The fields of one directory entry of an archive, in the order of the 172-byte record. Positions
// count from the first byte of the archive; volumes are 0 in a single-file archive. Texts are
// UTF-8 here and ANSI code page bytes on disk.
struct TFileHeaderRecord {
  int32_t Number = 0;  // 1-based within the batch of files added together
  base::TDateTime FileDate = 0;
  uint8_t LastVolume = 0;
  std::array<uint8_t, 3> Reserved1{};
  int32_t DataEnd = 0;   // the last data byte, inclusive
  std::string FileName;  // at most 100 bytes on disk
  std::array<uint8_t, 3> Reserved2{};
  int32_t NextHeader = 0;
  int32_t FileSize = 0;
  int32_t DataStart = 0;
  int32_t CompressedSize = 0;
  uint8_t FirstVolume = 0;
  std::array<uint8_t, 3> Reserved3{};
  int32_t UniqueID = 0;
  std::string FileVersion;  // at most 20 bytes on disk
  std::array<uint8_t, 3> Reserved4{};

  bool operator==(const TFileHeaderRecord&) const = default;
};

constexpr size_t kFileNameCapacity = 100;
constexpr size_t kFileVersionCapacity = 20;

// The record's one list of fields: TByteReader fills a record through it, TByteWriter writes one.
// Reserved bytes travel unchanged, so an entry read and written again keeps them.
template <class Record, class Fields>
void HeaderFields(Record& record, Fields& fields) {
  fields.Field(record.Number);
  fields.Field(record.FileDate);
  fields.Field(record.LastVolume);
  fields.Field(record.Reserved1);
  fields.Field(record.DataEnd);
  fields.ShortString(record.FileName, kFileNameCapacity);
  fields.Field(record.Reserved2);
  fields.Field(record.NextHeader);
  fields.Field(record.FileSize);
  fields.Field(record.DataStart);
  fields.Field(record.CompressedSize);
  fields.Field(record.FirstVolume);
  fields.Field(record.Reserved3);
  fields.Field(record.UniqueID);
  fields.ShortString(record.FileVersion, kFileVersionCapacity);
  fields.Field(record.Reserved4);
}

// One directory entry: the record, and where it came from.
class TFileHeader : public TFileHeaderRecord {
 public:
  // Set for entries read from an existing archive, clear for entries made from source files.
  bool LoadedFromArchive = false;
  // The file an entry made from a source file is compressed from: the full path, where FileName
  // may be cut or lack characters that the code page does not have.
  std::string SourcePath;

  // Reads the 172 bytes at the stream's position. Raises EVornCompress "Could not read the file
  // headers for the compressed file. The Archive file could possible be corrupt" when they are
  // not all there or do not form a record.
  void ReadFromStream(base::TStream& stream);
  // Writes the 172 bytes at the stream's position; a short write raises EVornCompress "Could not
  // write the file headers for the compressed file".
  void WriteToStream(base::TStream& stream) const;
  // True when FileName is not blank after trimming spaces.
  bool IsValid() const;
  // Makes this entry describe the source file named by the first field of line (the text before
  // the first ";"): its path (cut to 100 bytes), last-write date, size and file version. Raises
  // EVornCompress "Cannot open the file %s" when it cannot be opened.
  void AssignFromFile(const std::string& line);
};

// The source file a line of the files to process names: its first field (the text before the
// first ";").
std::string SourcePathOfLine(const std::string& line);

// True when text is empty or holds only spaces.
bool IsBlank(std::string_view text);

// The name under which an entry for the source path is stored, and so found again: the path in
// the ANSI code page, cut to the field's 100 bytes, read back.
std::string StoredFileName(const std::string& path);
// A file version text as its field stores it, the same way.
std::string StoredFileVersion(const std::string& version);

// The bytes of a record, and a record from bytes (EVornCompress when they do not form one).
std::array<uint8_t, kFileHeaderSize> HeaderBytes(const TFileHeaderRecord& record);
TFileHeaderRecord HeaderFromBytes(const std::array<uint8_t, kFileHeaderSize>& bytes);

// A position in an archive or volume as the 32-bit field holds it; EVornCompress "The compressed
// file %s cannot grow beyond 2 GB" for one beyond.
int32_t ArchivePosition(int64_t position, const std::string& archive);

// The archive's date of a file time: local time, cut to the 2-second steps of DOS dates.
base::TDateTime ArchiveDateOfFileTime(uint64_t fileTime);

}  // namespace archive

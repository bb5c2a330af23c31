// Directory entries made from the files on disk that are to be added, apart from the reading and
// writing of entries: only what builds archives needs the version reader, and the loading program,
// which only reads them, links none of it.
#include <limits>
#include <memory>
#include <optional>

#include "archive/FileHeader.h"
#include "archive/FileHeaders.h"
#include "archive/VersionReader.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Strings.h"

namespace archive {

void TFileHeader::AssignFromFile(const std::string& line) {
  const std::string path = SourcePathOfLine(line);
  SourcePath = path;
  FileName = StoredFileName(path);
  // The stamp without opening the file, which the deflation opens anyway.
  const std::optional<base::TFileStamp> stamp = base::ReadFileStamp(path);
  if (!stamp) throw base::EVornCompress("Cannot open the file %s", {path});
  try {
    FileDate = ArchiveDateOfFileTime(stamp->lastWriteTime);
  } catch (const base::EConvertError&) {
    throw base::EVornCompress("Cannot read the date of the file %s", {path});
  }
  if (stamp->size > std::numeric_limits<int32_t>::max()) {
    throw base::EVornCompress("The file %s is too large for the compressed file", {path});
  }
  FileSize = static_cast<int32_t>(stamp->size);
  TVersionResource& reader = VersionReader();
  reader.SetFileName(path);
  FileVersion = StoredFileVersion(reader.VersionInfo().FileVersion());
}

std::string SourcePathOfLine(const std::string& line) {
  return base::Field(line, 1, ';');
}

void TFileHeaders::AddFiles(const std::vector<std::string>& lines, bool append) {
  if (!append) Clear();
  for (size_t i = 0; i < lines.size(); ++i) AddFile(lines[i], static_cast<int32_t>(i + 1));
}

void TFileHeaders::AddFile(const std::string& line, int32_t number) {
  auto header = std::make_unique<TFileHeader>();
  header->AssignFromFile(line);
  header->Number = number;
  Add(std::move(header));
}

}  // namespace archive

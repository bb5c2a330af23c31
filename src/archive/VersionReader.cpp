#include "archive/VersionReader.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "base/FileStream.h"
#include "base/Strings.h"

namespace archive {

namespace {
// A version field as an integer, when it is one: an optional sign and decimal digits that fit in
// 32 bits.
std::optional<int32_t> FieldAsInteger(std::string_view field) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

std::string FileVersionOf(const std::string& fileName) {
  TVersionResource& reader = VersionReader();
  reader.SetFileName(fileName);
  return reader.VersionInfo().FileVersion();
}

// The last-write time of a file in DOS form. The file is opened the way the comparison needs it
// (reading, others may do anything): a file that another program holds exclusively fails here.
uint32_t LastWriteFileDate(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
  return base::DateTimeToFileDate(base::FileTimeToDateTime(file.LastWriteTime()));
}

uint8_t CompareFileDates(uint32_t newDate, uint32_t existingDate) {
  if (newDate > existingDate) return kNewFileIsNewer;
  if (newDate == existingDate) return kSameFile;
  return kExistingFileIsNewer;
}

// The rules shared by both comparisons. The new file's version and date are asked for only when
// the mode needs them, and the new file always before the existing one.
uint8_t Decide(TOverwriteType mode, const std::string& existingFile,
               const std::function<std::string()>& newVersion, const std::function<uint32_t()>& newDate) {
  const auto byDate = [&] {
    const uint32_t newFileDate = newDate();
    return CompareFileDates(newFileDate, LastWriteFileDate(existingFile));
  };
  const auto byVersion = [&] {
    const std::string version = newVersion();
    // CompareVersions' 0, 1, 2 (same, new is newer, existing is newer) are one less than ours.
    return static_cast<uint8_t>(CompareVersions(version, FileVersionOf(existingFile)) + 1);
  };
  try {
    switch (mode) {
      case TOverwriteType::owAlways:
        return kNewFileIsNewer;
      case TOverwriteType::owNever:
        return !IsBlank(existingFile) && base::FileExists(existingFile) ? kExistingFileIsNewer
                                                                        : kNewFileIsNewer;
      case TOverwriteType::owVersion:
        return byVersion();
      case TOverwriteType::owDate:
        return byDate();
      case TOverwriteType::owVersionDate: {
        const uint8_t result = byVersion();
        return result == kSameFile ? byDate() : result;
      }
    }
    return kCannotCompare;
  } catch (const std::exception&) {
    return kCannotCompare;
  }
}
}  // namespace

TVersionResource& VersionReader() {
  static std::unique_ptr<TVersionResource> reader;
  if (!reader) reader = std::make_unique<TVersionResource>(nullptr);
  return *reader;
}

uint8_t CompareVersions(std::string_view a, std::string_view b) {
  for (int k = 1;; ++k) {
    const std::string fieldA = base::Field(a, k, '.');
    const std::string fieldB = base::Field(b, k, '.');
    if (fieldA.empty() || fieldB.empty()) {
      if (fieldA.empty() && fieldB.empty()) return 0;
      return fieldB.empty() ? 1 : 2;
    }
    const auto numberA = FieldAsInteger(fieldA);
    const auto numberB = FieldAsInteger(fieldB);
    // Fields that are not both integers compare as byte strings.
    const int order = numberA && numberB ? (*numberA < *numberB ? -1 : (*numberA > *numberB ? 1 : 0))
                                         : fieldA.compare(fieldB);
    if (order < 0) return 2;
    if (order > 0) return 1;
  }
}

uint8_t IsFileNewerByName(const std::string& newFile, const std::string& existingFile, TOverwriteType mode) {
  return Decide(
      mode, existingFile, [&] { return FileVersionOf(newFile); }, [&] { return LastWriteFileDate(newFile); });
}

uint8_t IsFileNewerByInfo(const std::string& newVersion, const std::string& existingFile, TOverwriteType mode,
                          base::TDateTime newDate) {
  return Decide(
      mode, existingFile, [&] { return newVersion; }, [&] { return base::DateTimeToFileDate(newDate); });
}

}  // namespace archive

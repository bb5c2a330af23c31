// What the installation log learns of each install file.
#include <string>

#include "archive/VersionReader.h"
#include "base/DateTime.h"
#include "base/FileStream.h"
#include "model/InstallFile.h"
#include "model/InstallationLog.h"

namespace model {

namespace {

// A file time as a local date and time for the reader of the log.
std::string FileTimeText(uint64_t fileTime) {
  constexpr double kTicksPerDay = 864000000000.0;
  constexpr double kDaysFrom1601To1899 = 109205.0;
  const base::TDateTime utc = static_cast<double>(fileTime) / kTicksPerDay - kDaysFrom1601To1899;
  return base::DateTimeToText(utc) + " UTC";
}

std::string VersionOf(const std::string& path) {
  archive::TVersionResource& reader = archive::VersionReader();
  reader.SetFileName(path);
  return reader.VersionInfo().FileVersion();
}

}  // namespace

void TCustomInstallFile::NotePreviousFile(const std::string& destination,
                                          const std::optional<base::TFileStamp>& stamp) {
  previousFile_.reset();
  if (!InstallationLog().IsOpen() || !stamp) return;
  previousFile_.emplace(VersionOf(destination), FileTimeText(stamp->lastWriteTime));
}

// "created" and "replaced" name the file now at the destination; "postponed" the new file that
// replaces the one in use at the next restart; "kept" the machine's own.
void TCustomInstallFile::LogFileAction(const char* action) {
  TInstallationLog& log = InstallationLog();
  if (!log.IsOpen()) return;
  const std::string path = InstalledFile();
  const std::string written = replacedInUse_ ? DestinationFile() : path;
  const std::optional<base::TFileStamp> stamp = base::ReadFileStamp(written);
  std::vector<std::string> fields{"file",
                                  action,
                                  LogScope(),
                                  path,
                                  std::to_string(stamp ? stamp->size : 0),
                                  LogFileTime(stamp ? stamp->lastWriteTime : 0)};
  if (previousFile_) {
    fields.push_back(previousFile_->first);
    fields.push_back(previousFile_->second);
  }
  log.Write(fields);
}

}  // namespace model

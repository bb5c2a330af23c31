#include "model/InstallRecord.h"

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "model/InstallFileSystem.h"
#include "platform/RegistryKeys.h"
#include "platform/VornRegistry.h"

namespace model {

namespace {

constexpr const char* kTemporaryFileValue = "TemporaryFile";

// The one key shared by the whole process, created empty at first use; access to it is not locked.
std::string& RecordKey() {
  static std::string key;
  return key;
}

// The record's key, kept open while the record is the current one. The trace is written and
// deleted for every member, and opening the key each time cost more server round trips under
// Wine than the copy of a small file.
platform::TvornRegistry& RecordRegistry() {
  static platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  return registry;
}

platform::TvornRegistry* OpenRecord() {
  platform::TvornRegistry& registry = RecordRegistry();
  if (registry.CurrentKey() == nullptr &&
      (RecordKey().empty() || !platform::OpenKeyRestricted(registry, RecordKey(), false))) {
    return nullptr;
  }
  return &registry;
}

}  // namespace

const std::string& InstallRecordKey() {
  return RecordKey();
}

void SetInstallRecordKey(const std::string& key) {
  if (key != RecordKey()) RecordRegistry().CloseKey();
  RecordKey() = key;
}

void RecordTemporaryFile(const std::string& path) {
  if (base::Trim(path).empty()) return;
  // A key deleted under the open handle takes no more values: it is opened again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    platform::TvornRegistry* record = OpenRecord();
    if (record == nullptr) return;
    try {
      record->WriteString(kTemporaryFileValue, path);
      return;
    } catch (const base::Exception&) {
      // Only the trace is lost: the copy itself still deletes its temporary file when it fails.
      RecordRegistry().CloseKey();
    }
  }
}

void ForgetTemporaryFile() {
  if (platform::TvornRegistry* record = OpenRecord()) record->DeleteValue(kTemporaryFileValue);
}

void RemoveRecordedTemporaryFile(const std::string& recordKey) {
  if (recordKey.empty()) return;
  platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
  if (!platform::KeyExists(record, recordKey) || !platform::OpenKeyRestricted(record, recordKey, false))
    return;
  const std::string path(base::Trim(record.ReadString(kTemporaryFileValue).value_or("")));
  // A copy's temporary file, or the staging directory of an install pass with such files in it.
  if (!path.empty() && IsCopyTemporaryFileName(path)) {
    if (base::DirectoryExists(path)) {
      RemoveStagingDirectory(path);
    } else {
      base::DeleteFile(path);
    }
  }
  record.DeleteValue(kTemporaryFileValue);
}

}  // namespace model

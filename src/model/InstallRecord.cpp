/*
 * Keeps the name of a copy's temporary file in the registry while the copy runs, so that a later
 * run can delete what an interrupted one left. SetInstallRecordKey must come first, since
 * recording and forgetting do nothing while the key is empty. RemoveRecordedTemporaryFiles takes
 * its key as an argument and does not depend on that state.
 */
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

// The record's subkey of a component; "" when there is no record or no name.
std::string ComponentKey(const std::string& component) {
  const std::string name(base::Trim(component));
  if (name.empty() || RecordKey().empty()) return "";
  return base::AddBackslash(RecordKey()) + name;
}

}  // namespace

const std::string& InstallRecordKey() {
  return RecordKey();
}

void SetInstallRecordKey(const std::string& key) {
  RecordKey() = key;
}

void RecordTemporaryFile(const std::string& component, const std::string& path) {
  const std::string key = ComponentKey(component);
  if (key.empty() || base::Trim(path).empty()) return;
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  try {
    if (platform::OpenKeyRestricted(registry, key, true)) registry.WriteString(kTemporaryFileValue, path);
  } catch (const base::Exception&) {
    // Only the trace is lost: the copy itself still deletes its temporary file when it fails.
  }
}

// Checks that the key exists and opens it without the create flag, so that forgetting a component
// that was never recorded adds no empty subkey.
void ForgetTemporaryFile(const std::string& component) {
  const std::string key = ComponentKey(component);
  if (key.empty()) return;
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (platform::KeyExists(registry, key) && platform::OpenKeyRestricted(registry, key, false)) {
    registry.DeleteValue(kTemporaryFileValue);
  }
}

// Walks the direct subkeys of the record, one for each component; a subkey that cannot be opened
// is passed over.
void RemoveRecordedTemporaryFiles(const std::string& recordKey) {
  if (recordKey.empty()) return;
  platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
  if (!platform::KeyExists(record, recordKey) || !platform::OpenKeyRestricted(record, recordKey, false))
    return;
  for (const std::string& name : record.GetKeyNames()) {
    // A second registry object, so that the one whose subkeys are listed stays on the record's
    // key.
    platform::TvornRegistry component(HKEY_LOCAL_MACHINE);
    if (!platform::OpenKeyRestricted(component, recordKey + "\\" + name, false)) continue;
    const std::string path(base::Trim(component.ReadString(kTemporaryFileValue).value_or("")));
    // A path whose name does not have the temporary form is left on disk, but its entry is still
    // removed below.
    if (!path.empty() && IsCopyTemporaryFileName(path)) base::DeleteFile(path);
    component.DeleteValue(kTemporaryFileValue);
  }
}

}  // namespace model

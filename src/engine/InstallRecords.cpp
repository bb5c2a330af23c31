#include "engine/InstallRecords.h"

#include "base/WindowsApi.h"

#include <cmath>
#include <exception>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/InstallRecord.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/TempFiles.h"
#include "platform/VornRegistry.h"
#include "ui/MainTranslator.h"
#include "ui/Translator.h"

namespace engine {

namespace {

constexpr int kLocalMachine = 4;
constexpr double kSameDate = 1e-7;            // days: well below the 2 seconds of a file system date
constexpr uint64_t kTwoSeconds = 20'000'000;  // in file time units
constexpr const char* kLocalDateValue = "CreationDate";
constexpr const char* kUtcDateValue = "CreationDateUtc";
constexpr const char* kUnfinishedKey = "Unfinished";
constexpr const char* kLanguageValue = "Language";

std::string UnfinishedKeyOf(const std::string& recordKey) {
  if (recordKey.empty()) {
    throw base::IEInstall(
        "The TInstall could not either write or read unfinished business from the registry");
  }
  return recordKey + "\\" + kUnfinishedKey;
}

bool SameDate(double recorded, double program) {
  return std::fabs(recorded - program) < kSameDate;
}

// The local date moves with the offset from UTC that applies when the program starts, so a restart
// after daylight saving time began or ended, or in another time zone, finds the record by its UTC
// date. The local date still counts: records written without a UTC date have only it, and a file
// system that keeps local times (FAT) moves the UTC date instead.
bool Matches(const platform::TvornRegistry& record, const TProgramIdentity& program) {
  const std::optional<std::string> path = record.ReadString("Path");
  const std::optional<double> date = record.ReadDateTime(kLocalDateValue);
  const std::optional<int32_t> size = record.ReadInteger("Size");
  if (!path || !date || !size || static_cast<uint32_t>(*size) != program.size) return false;
  const std::optional<double> utcDate = record.ReadDateTime(kUtcDateValue);
  return SameDate(*date, program.date) || (utcDate && SameDate(*utcDate, program.utcDate));
}

// Writes the values of a record; false when a write fails.
template <class F>
bool TryWrite(F&& writes) {
  try {
    writes();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool NameTaken(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& taken : names) {
    if (base::SameTextAscii(taken, name)) return true;
  }
  return false;
}

// Deletes path when it can be opened and has no subkeys.
bool DeleteIfEmpty(const std::string& path) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, path, false) || registry.HasSubKeys()) return false;
  registry.CloseKey();
  return platform::DeleteKeyTree(registry, path);
}

}  // namespace

std::optional<TProgramIdentity> ReadProgramIdentity(const std::string& programFile) {
  try {
    base::TFileStream file(programFile, base::TFileOpenMode::fmOpenRead,
                           base::TFileShareMode::fmShareDenyNone);
    TProgramIdentity identity;
    identity.path = programFile;
    identity.size = static_cast<uint32_t>(file.Size());
    // Odd seconds are dropped as a DOS file date drops them, without its limit to the years 1980
    // to 2107: the dates stay those of the records written so far.
    const uint64_t written = file.LastWriteTime();
    const uint64_t fileSystemDate = written - written % kTwoSeconds;
    identity.date = base::FileTimeToDateTime(fileSystemDate);
    identity.utcDate = base::FileTimeToUtcDateTime(fileSystemDate);
    return identity;
  } catch (const base::EFileStreamError&) {
    return std::nullopt;
  }
}

std::string FindInstallRecord(const TProgramIdentity& program, const TRecordStamp& stamp, bool create) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  // A mere lookup leaves no empty key behind on the machine.
  if (!platform::OpenKeyRestricted(registry, kInstallRecordsKey, create)) return "";
  const std::vector<std::string> names = registry.GetKeyNames();
  for (const std::string& name : names) {
    platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
    const std::string path = std::string(kInstallRecordsKey) + "\\" + name;
    if (!platform::OpenKeyRestricted(record, path, false) || !Matches(record, program)) continue;
    if (!TryWrite([&] {
          record.WriteDateTime("LastRunDate", stamp.lastRunDate);
          record.WriteString("Path", program.path);
        })) {
      return "";
    }
    record.SetLazyWrite(false);
    return path;
  }
  if (!create) return "";
  std::string name;
  for (int n = 0;; ++n) {
    name = base::Format("Install%d", {n});
    if (!NameTaken(names, name)) break;
  }
  const std::string path = std::string(kInstallRecordsKey) + "\\" + name;
  platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(record, path, true)) return "";
  record.SetLazyWrite(false);
  if (!TryWrite([&] {
        record.WriteString("Path", program.path);
        record.WriteDateTime("LastRunDate", stamp.lastRunDate);
        record.WriteDateTime(kLocalDateValue, program.date);
        record.WriteDateTime(kUtcDateValue, program.utcDate);
        record.WriteInteger("Size", static_cast<int32_t>(program.size));
        if (stamp.selfExtract) record.WriteString("SelfExtract", *stamp.selfExtract);
      })) {
    return "";
  }
  return path;
}

void DeleteInstallRecord(const std::string& recordKey) {
  if (recordKey.empty()) return;
  model::RemoveRecordedTemporaryFile(recordKey);
  platform::TvornRegistry record(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(record, recordKey, false)) return;
  for (const std::string& name : record.GetKeyNames()) {
    const std::string subKey = recordKey + "\\" + name;
    {
      platform::TvornRegistry component(HKEY_LOCAL_MACHINE);
      if (platform::OpenKeyRestricted(component, subKey, false)) {
        const std::string localFile(base::Trim(component.ReadString("LocalFile").value_or("")));
        // Downloads are made under names of the installer's own; any other name is not ours to delete.
        if (platform::IsInstallerTemporaryName(localFile, ".1")) base::DeleteFile(localFile);
      }
    }
    platform::DeleteKeyTree(record, subKey);
  }
  record.CloseKey();
  platform::DeleteKeyTree(record, recordKey);
  if (DeleteIfEmpty(kInstallRecordsKey)) DeleteIfEmpty(kTarvenicKey);
}

void AddUnfinishedBusiness(const std::string& recordKey, const std::string& name, int32_t kind) {
  platform::WriteRegString(kLocalMachine, UnfinishedKeyOf(recordKey), name, std::to_string(kind));
}

std::vector<std::string> ReadUnfinishedBusiness(const std::string& recordKey) {
  const std::string key = UnfinishedKeyOf(recordKey);
  std::vector<std::string> lines;
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (!platform::OpenKeyRestricted(registry, key, false)) return lines;
  for (const std::string& name : registry.GetValueNames()) {
    lines.push_back(name + ";" + registry.ReadString(name).value_or(""));
  }
  return lines;
}

void ClearUnfinishedBusiness(const std::string& recordKey) {
  platform::DeleteRegKey(kLocalMachine, UnfinishedKeyOf(recordKey));
}

void StoreRecordLanguage(const std::string& recordKey) {
  ui::TTranslator* translator = ui::MainTranslator();
  if (translator == nullptr) return;
  // An empty path would name the root key itself.
  if (recordKey.empty()) throw base::EIRCannotWriteValue(recordKey);
  platform::WriteRegInteger(kLocalMachine, recordKey, kLanguageValue,
                            static_cast<int32_t>(translator->TranslateIntoLanguage()));
}

void ReadRecordLanguage(const std::string& recordKey) {
  ui::TTranslator* translator = ui::MainTranslator();
  if (translator == nullptr || recordKey.empty()) return;
  constexpr int32_t kMissing = -1;
  const int32_t language = platform::ReadRegInteger(kLocalMachine, recordKey, kLanguageValue, kMissing);
  // A number that names no language is as good as none.
  if (language < 0 || language > static_cast<int32_t>(ui::TVornLanguage::vlVietnamese)) return;
  translator->SetTranslateIntoLanguage(static_cast<ui::TVornLanguage>(language));
}

}  // namespace engine

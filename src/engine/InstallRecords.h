#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace engine {

// The installation records: one subkey of kInstallRecordsKey (HKEY_LOCAL_MACHINE) per setup
// program that has an installation under way. A record is found again by the program file's
// date and size, so that the same program finds it after a restart; it holds the unfinished
// business for after the restart, the user's language and the local copies of downloaded
// archives (subkeys named after components, value "LocalFile").
inline constexpr const char* kInstallRecordsKey = "\\SOFTWARE\\Tarvenic\\Install";
inline constexpr const char* kTarvenicKey = "\\Software\\Tarvenic";

// The kinds of unfinished business.
inline constexpr int32_t kUnfinishedComponent = 0;  // a component whose ContinueAfterReboot runs
inline constexpr int32_t kUnfinishedFile = 1;       // a file deleted after the restart

// What identifies a setup program: its path, its last-write date as a date-time in local time and
// in UTC (both at the 2-second resolution of file system dates) and its size.
struct TProgramIdentity {
  std::string path;
  base::TDateTime date = 0;
  uint32_t size = 0;
  base::TDateTime utcDate = 0;
};
// Nothing when the file cannot be opened for reading. Every file date is taken, also one outside
// the years of DOS dates (1980 to 2107).
std::optional<TProgramIdentity> ReadProgramIdentity(const std::string& programFile);

// What a new record carries besides the identity.
struct TRecordStamp {
  // The run start time; 0 when the process has not started a run.
  base::TDateTime lastRunDate = 0;
  // With the switch -e: the -s value joined with the -e value.
  std::optional<std::string> selfExtract;
};

// The key path of the record whose size and date (within 1e-7 days) match the program, the local
// date or, where the record holds one, the UTC date; the match gets the stamp's LastRunDate and
// the program's Path. Without a match and with create set, a new record "Install<n>" with the
// first n not taken. "" when there is none or a write fails.
std::string FindInstallRecord(const TProgramIdentity& program, const TRecordStamp& stamp, bool create);

// Deletes the record (nothing for ""), the local copies and temporary files it names, and the
// parent keys that it leaves empty.
void DeleteInstallRecord(const std::string& recordKey);

// The list of unfinished business, kept under the record's subkey "Unfinished". The three raise
// IEInstall "The TInstall could not either write or read unfinished business from the registry"
// for an empty record key; writing raises EIRCannotWriteValue.
void AddUnfinishedBusiness(const std::string& recordKey, const std::string& name, int32_t kind);
// "name;kind" per entry, in the registry's order.
std::vector<std::string> ReadUnfinishedBusiness(const std::string& recordKey);
void ClearUnfinishedBusiness(const std::string& recordKey);

// The main translator's target language, kept in the record across the restart. Store raises
// EIRCannotWriteValue; Read keeps the current target when the record or the value is missing.
// Both do nothing without a main translator.
void StoreRecordLanguage(const std::string& recordKey);
void ReadRecordLanguage(const std::string& recordKey);

}  // namespace engine

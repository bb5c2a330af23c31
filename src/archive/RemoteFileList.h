#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace archive {

// The remote file list of a net distribution, "filelist.lst": a signed 32-bit count, then one
// 72-byte record per install file, little-endian. The builder writes it beside the net archives;
// the installer reads it so that its files can be compared with those on the machine before
// their archives are fetched.
inline constexpr const char* kRemoteFileListName = "filelist.lst";
inline constexpr size_t kRemoteFileRecordSize = 72;

struct TRemoteFileRecord {
  int32_t size = 0;                   // uncompressed size in bytes
  base::TDateTime date = 0;           // last-write date and time
  std::array<uint8_t, 40> name{};     // the install file's component name, ANSI, zero-terminated
  std::array<uint8_t, 20> version{};  // the file's version string, ANSI, zero-terminated

  std::string Name() const;
  std::string Version() const;
};

// The one list of the record's fields, for the reader and the writer.
template <class R, class F>
void RemoteFileFields(R& record, F& fields) {
  fields.Field(record.size);
  fields.Field(record.date);
  fields.Field(record.name);
  fields.Field(record.version);
}

// A record whose name and version are cut, in the ANSI code page and without splitting a
// character, to fit their fields with the terminating zero (39 and 19 bytes).
TRemoteFileRecord MakeRemoteFileRecord(int32_t size, base::TDateTime date, const std::string& name,
                                       const std::string& version);

// The records of a list, or nullopt when the count cannot be read, is negative or promises more
// records than the bytes hold whole. Bytes after the last record are ignored.
std::optional<std::vector<TRemoteFileRecord>> ParseRemoteFileList(std::span<const uint8_t> bytes);
// The bytes of a list of records.
std::vector<uint8_t> RemoteFileListBytes(const std::vector<TRemoteFileRecord>& records);

}  // namespace archive

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace engine {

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

// Reads the list from a file. A count that cannot be read, a negative count or a record that is
// not there whole raises IEInstall "Cannot read the remote list of files: <file>".
std::vector<TRemoteFileRecord> ReadRemoteFileList(const std::string& fileName);

// Gives each record's size, date and version to the first install file of the process whose
// component name equals the record's name, ignoring case; records without a file are ignored.
void ApplyRemoteFileList(const std::vector<TRemoteFileRecord>& records);

}  // namespace engine

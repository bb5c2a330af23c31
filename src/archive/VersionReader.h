#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/OverwriteType.h"
#include "archive/VersionResource.h"
#include "base/DateTime.h"

namespace archive {

// Results of IsFileNewerByName and IsFileNewerByInfo.
constexpr uint8_t kCannotCompare = 0;        // extraction and copying fail; an install file installs
constexpr uint8_t kSameFile = 1;             // keep the existing file
constexpr uint8_t kNewFileIsNewer = 2;       // replace it (also when the mode says replace)
constexpr uint8_t kExistingFileIsNewer = 3;  // keep it (also when the mode says keep)

// The process-wide version reader, without owner: created on first use (the program uses it at
// start) and freed when the program ends. Whoever reads a file through it sets its FileName, so
// its VersionInfo describes the file read last.
TVersionResource& VersionReader();

// Compares two dotted versions field by field, as integers where both fields are integers and as
// byte strings otherwise: 0 when they are equal, 1 when a is newer, 2 when b is newer. A version
// with more fields is newer than one that is otherwise equal ("4.0.0.1" beats "4.0"), and any
// version beats an empty one. An empty field ends the comparison as if the version ended there.
uint8_t CompareVersions(std::string_view a, std::string_view b);

// Whether the file newFile, about to be installed, should replace existingFile under mode (one of
// the k... results above). Versions are read through the VersionReader; dates are the files'
// last-write times at 2-second resolution. A failure of any kind gives kCannotCompare; nothing is
// raised.
uint8_t IsFileNewerByName(const std::string& newFile, const std::string& existingFile, TOverwriteType mode);

// The same decision for a new file known only by its stored version and last-write date (an
// archive member); only the existing file is read.
uint8_t IsFileNewerByInfo(const std::string& newVersion, const std::string& existingFile, TOverwriteType mode,
                          base::TDateTime newDate);

}  // namespace archive

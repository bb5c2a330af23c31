#pragma once

#include <string>
#include <vector>

#include "archive/RemoteFileList.h"

namespace engine {

// The record layout lives with the archive formats, where the tools read it too.
using archive::kRemoteFileListName;
using archive::kRemoteFileRecordSize;
using archive::RemoteFileFields;
using archive::TRemoteFileRecord;

// Reads the list from a file. A count that cannot be read, a negative count or a record that is
// not there whole raises IEInstall "Cannot read the remote list of files: <file>".
std::vector<TRemoteFileRecord> ReadRemoteFileList(const std::string& fileName);

// Gives each record's size, date and version to the first install file of the process whose
// component name equals the record's name, ignoring case; records without a file are ignored.
void ApplyRemoteFileList(const std::vector<TRemoteFileRecord>& records);

}  // namespace engine

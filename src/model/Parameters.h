#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/FileStats.h"
#include "base/Persistent.h"

namespace model {

// Parameter objects carry the data of one event or call. The sender creates and destroys them;
// receivers never keep them.

// A status text (ccPushStatus).
class TMessageParameter : public base::TPersistent {
 public:
  explicit TMessageParameter(std::string message) : Message(std::move(message)) {}
  std::string Message;
};

// The volume an archive operation wants, and where it is looked for (no trailing backslash).
// Receivers may change Path.
class TDiskParameter : public base::TPersistent {
 public:
  int32_t DiskNumber = 0;
  std::string Path;
};

// A block of a remote file arrived.
class TDownloadStatusParameter : public base::TPersistent {
 public:
  int32_t Bytes = 0;
  std::string FileName;
  int32_t FileSize = 0;
  int32_t TotalBytes = 0;
  // TotalBytes / FileSize x 100, halves to even; 0 when FileSize is 0.
  int32_t PercentDone = 0;
};

// Progress of one file. Each file container the event passes rewrites the two totals for its
// own level.
class TFileStatusParameter : public base::TPersistent {
 public:
  int32_t BytesDone = 0;
  int32_t FilePercentDone = 0;
  std::string FileName;
  archive::TlzhFileStats FileStats{};
  int32_t TotalBytesDone = 0;
  int32_t TotalPercentDone = 0;
};

// A parameter made of several objects: (install file, TFileStatusParameter) for the status
// events, (install file, TDiskParameter) for the new-disk events.
class TParameterList : public base::TPersistent {
 public:
  TParameterList() = default;
  TParameterList(std::initializer_list<base::TPersistent*> items) : Items(items) {}
  int Count() const { return static_cast<int>(Items.size()); }
  std::vector<base::TPersistent*> Items;
};

}  // namespace model

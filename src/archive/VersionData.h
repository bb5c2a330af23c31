#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileStream.h"

namespace archive {

// The version information of one file, queried by block path the way the Win32 version functions
// do it: components separated by "\", keys compared without regard to ASCII case, "\" alone for
// the root block.
class TVersionData {
 public:
  virtual ~TVersionData() = default;

  // The value of the block at path as bytes, or nothing when there is no such block.
  virtual std::optional<std::vector<uint8_t>> QueryBytes(std::string_view path) const = 0;
  // The value of the block at path as text, up to its first NUL, or nothing when there is no such
  // block.
  virtual std::optional<std::string> QueryText(std::string_view path) const = 0;
};

// One entry of "\VarFileInfo\Translation": the language and code page of a string table.
struct TTranslation {
  uint16_t language = 0;
  uint16_t codePage = 0;
  bool operator==(const TTranslation&) const = default;
};

// The translations the file lists, in its order (an odd trailing byte pair is ignored).
std::vector<TTranslation> Translations(const TVersionData& data);

// The version information of a file, read the platform's way: through the Win32 version functions
// on Windows, from the file's PE image elsewhere. Nothing when the file is missing, unreadable or
// has no version information. While a TVersionDataCache lives, what was read of a file is given
// again as long as the file keeps its size and last write time.
std::unique_ptr<TVersionData> ReadVersionData(const std::string& fileName);

// The platform's reading behind ReadVersionData, never cached.
std::unique_ptr<TVersionData> ReadPlatformVersionData(const std::string& fileName);

// Keeps the version information that ReadVersionData reads for as long as it lives. A build reads
// the version of every source file several times (its properties, its compression, the archive
// entry), and each reading maps the file anew; files that an installation writes must not be
// read through it, since a file replaced within the same second by one of the same size would
// keep the old answer. One at a time, on the thread that reads.
class TVersionDataCache {
 public:
  TVersionDataCache();
  ~TVersionDataCache();
  TVersionDataCache(const TVersionDataCache&) = delete;
  TVersionDataCache& operator=(const TVersionDataCache&) = delete;
};

// Tells the cache, from any thread, that the file with this stamp has no version information
// because it does not begin with "MZ", as every executable image does. A build hashes every
// source on a thread of its own before it reads their versions; what that thread saw on the way
// spares the reading thread an opening of each file, a round trip to the system under Wine. The
// notes last until the living TVersionDataCache ends.
void NoteFileWithoutVersionData(const std::string& fileName, const base::TFileStamp& stamp);

}  // namespace archive

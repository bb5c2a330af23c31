#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// has no version information.
std::unique_ptr<TVersionData> ReadVersionData(const std::string& fileName);

}  // namespace archive

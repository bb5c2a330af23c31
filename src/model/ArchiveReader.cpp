#include "model/ArchiveReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace model {

namespace {

struct TArchiveStamp {
  int64_t size = 0;
  uint64_t lastWriteTime = 0;
  bool operator==(const TArchiveStamp&) const = default;
};

// Nothing when the file cannot be opened: its component then reports that itself.
std::optional<TArchiveStamp> StampOf(const std::string& path) {
  try {
    base::TFileStream stream(path, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    return TArchiveStamp{stream.Size(), stream.LastWriteTime()};
  } catch (const base::EFileStreamError&) {
    return std::nullopt;
  }
}

struct TKeptReader {
  std::optional<TArchiveStamp> stamp;
  std::unique_ptr<archive::TVornCompress> component;
};

// Paths compare as the file system does, without regard to ASCII case.
struct TPathLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
  }
};

// By the archive's path. A reader stays for the whole process, so a reference to it
// stays valid while another archive is read (an event handler inside an extraction may look up
// another archive).
std::map<std::string, TKeptReader, TPathLess>& Kept() {
  static std::map<std::string, TKeptReader, TPathLess> kept;
  return kept;
}

}  // namespace

archive::TVornCompress& ArchiveReaderFor(const std::string& archivePath) {
  TKeptReader& kept = Kept()[archivePath];
  const std::optional<TArchiveStamp> stamp = StampOf(archivePath);
  if (!kept.component) {
    kept.component = std::make_unique<archive::TVornCompress>(nullptr);
  } else if (!stamp || kept.stamp != stamp) {
    // Another name in between makes the component read the directory again on its next use.
    kept.component->SetCompressedFile(std::string());
  }
  kept.stamp = stamp;
  return *kept.component;
}

}  // namespace model

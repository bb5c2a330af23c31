#include "model/ArchiveReader.h"

#include <map>
#include <memory>
#include <optional>

#include "archive/ArchiveComponent.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"
#include "model/ArchiveCheck.h"

namespace model {

namespace {

struct TKeptReader {
  std::optional<base::TFileStamp> stamp;
  std::unique_ptr<archive::TVornCompress> component;
};

// By the archive's path, compared as the file system does without regard to ASCII case. A reader stays for
// the whole process, so a reference to it stays valid while another archive is read (an event handler inside
// an extraction may look up another archive).
std::map<std::string, TKeptReader, base::TLessTextAscii>& Kept() {
  static std::map<std::string, TKeptReader, base::TLessTextAscii> kept;
  return kept;
}

}  // namespace

archive::TVornCompress& ArchiveReaderFor(const std::string& archivePath) {
  CheckArchiveBeforeReading(archivePath);
  TKeptReader& kept = Kept()[archivePath];
  // Nothing when the file is not there: its component then reports that itself.
  const std::optional<base::TFileStamp> stamp = base::ReadFileStamp(archivePath);
  if (!kept.component) {
    kept.component = std::make_unique<archive::TVornCompress>(nullptr);
  } else if (!stamp || kept.stamp != stamp) {
    // Another name in between makes the component read the directory again on its next use.
    kept.component->SetCompressedFile(std::string());
  }
  kept.stamp = stamp;
  return *kept.component;
}

void CloseKeptArchiveSources() {
  archive::ArchiveComponent().SetKeepSourceOpen(false);
  for (auto& [path, kept] : Kept()) {
    if (kept.component) kept.component->SetKeepSourceOpen(false);
  }
}

}  // namespace model

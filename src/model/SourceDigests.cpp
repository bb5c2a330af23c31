#include "model/SourceDigests.h"

#include <map>
#include <utility>

#include "archive/VersionData.h"
#include "base/TextCompare.h"
#include "platform/Sha256.h"

namespace model {

TSourceDigests::TSourceDigests(std::vector<std::string> paths)
    : paths_(std::move(paths)), hashed_(paths_.size()) {
  thread_ = std::thread([this] { Run(); });
}

TSourceDigests::~TSourceDigests() {
  Stop();
}

void TSourceDigests::Run() {
  for (size_t i = 0; i < paths_.size() && !stopping_; ++i) {
    try {
      // A file that changes while it is hashed is not taken: its stamp must be the same before and
      // after.
      const std::optional<base::TFileStamp> before = base::ReadFileStamp(paths_[i]);
      if (!before) continue;
      const platform::TFileDigest content = platform::FileSha256(paths_[i]);
      if (base::ReadFileStamp(paths_[i]) != before) continue;
      hashed_[i] = THashed{*before, {paths_[i], content.size, content.digest}};
      // An executable image begins with "MZ"; the build reads the version of every source next.
      if (content.size < 2 || content.head[0] != 'M' || content.head[1] != 'Z') {
        archive::NoteFileWithoutVersionData(paths_[i], *before);
      }
    } catch (...) {
      // Hashed again, and reported, when the manifest is written.
    }
  }
}

void TSourceDigests::Stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<archive::TManifestEntry> TSourceDigests::Listed(const std::vector<TListedFile>& files) {
  Stop();
  std::map<std::string, const THashed*, base::TLessTextAscii> byPath;
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (hashed_[i]) byPath.emplace(paths_[i], &*hashed_[i]);
  }
  std::vector<archive::TManifestEntry> entries(files.size());
  std::vector<TListedFile> rest;
  std::vector<size_t> restIndexes;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto found = byPath.find(files[i].path);
    if (found != byPath.end() && base::ReadFileStamp(files[i].path) == found->second->stamp) {
      entries[i] = found->second->entry;
      entries[i].name = files[i].name;
    } else {
      rest.push_back(files[i]);
      restIndexes.push_back(i);
    }
  }
  std::vector<archive::TManifestEntry> listed = ListedArchives(rest);
  for (size_t i = 0; i < listed.size(); ++i) entries[restIndexes[i]] = std::move(listed[i]);
  return entries;
}

}  // namespace model

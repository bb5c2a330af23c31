#include "model/ArchiveCheck.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/Installer.h"
#include "model/ModelErrors.h"
#include "platform/Sha256.h"
#include "platform/SystemFolders.h"

namespace model {

namespace {

struct TFileContent {
  int64_t size = 0;
  archive::TManifestDigest digest{};
};

// The size and SHA-256 of a whole file.
TFileContent ReadContent(const std::string& path) {
  // A stream error is turned into IEArchiveCheck here, so a file that cannot be read fails the
  // check in the same way as one with the wrong content.
  try {
    const platform::TFileDigest content = platform::FileSha256(path);
    return {content.size, content.digest};
  } catch (const base::EFileStreamError& error) {
    throw IEArchiveCheck("Cannot read the archive %s for its SHA-256: %s", {path, error.Message()});
  }
}

// The path of a file below directory, relative to it; nothing for a file elsewhere.
std::optional<std::string> RelativePath(const std::string& path, const std::string& directory) {
  // A blank directory would give no usable prefix, so it counts as containing nothing.
  if (base::Trim(directory).empty()) return std::nullopt;
  // The closing backslash keeps a sibling out: with "C:\Setup", the file "C:\Setup2\a.dat" does
  // not match, while "c:\setup\Data\a.dat" gives "Data\a.dat".
  const std::string prefix = base::AddBackslash(directory);
  // The length test also rejects the directory itself, so the result is never an empty name.
  if (path.size() <= prefix.size() || !base::SameTextAscii(path.substr(0, prefix.size()), prefix))
    return std::nullopt;
  return path.substr(prefix.size());
}

}  // namespace

void TArchiveCheck::Check(const std::string& path, const std::string& name) {
  const std::vector<const archive::TManifestEntry*> entries = manifest_.Matching(name);
  if (entries.empty()) {
    throw IEArchiveCheck("The file %s is not listed as %s in the setup's manifest of archives", {path, name});
  }
  const TFileContent found = ReadContent(path);
  // One name may match several entries, and the file passes if it equals one of them in both size
  // and digest.
  const bool listed = std::any_of(entries.begin(), entries.end(), [&](const archive::TManifestEntry* entry) {
    return entry->size == found.size && entry->digest == found.digest;
  });
  if (!listed) {
    // The message quotes the first match only; entries is known not to be empty at this point.
    const archive::TManifestEntry& expected = *entries.front();
    throw IEArchiveCheck(
        "The file %s is not the archive %s that this setup was built with: expected %d bytes with SHA-256 "
        "%s, "
        "found %d bytes with SHA-256 %s",
        {path, expected.name, expected.size, archive::DigestText(expected.digest), found.size,
         archive::DigestText(found.digest)});
  }
  // Reached only after a match, so checked_ never gains a file that failed.
  Remember(path);
}

void TArchiveCheck::CheckBeforeReading(const std::string& path, const std::optional<std::string>& name) {
  if (CheckedAlready(path)) return;
  // A name that is given but not listed does not fail here; it falls through to the search by
  // content below.
  if (name && Lists(*name)) {
    Check(path, *name);
    return;
  }
  const TFileContent found = ReadContent(path);
  if (manifest_.WithContent(found.size, found.digest) == nullptr) {
    throw IEArchiveCheck(
        "The file %s is none of the archives that this setup was built with: found %d bytes with SHA-256 %s",
        {path, found.size, archive::DigestText(found.digest)});
  }
  Remember(path);
}

void TArchiveCheck::CheckMember(const std::string& extracted, const std::string& member,
                                const std::string& archivePath) {
  const archive::TManifestEntry* expected = manifest_.Member(member);
  if (expected == nullptr) {
    throw IEArchiveCheck("The member %s of %s is not listed in the setup's manifest of archives",
                         {member, archivePath});
  }
  // The extracted file is hashed at each call and not remembered: checked_ holds archives only.
  const TFileContent found = ReadContent(extracted);
  if (found.size != expected->size || found.digest != expected->digest) {
    throw IEArchiveCheck(
        "The member %s of %s is not the file that this setup was built with: expected %d bytes with SHA-256 "
        "%s, "
        "found %d bytes with SHA-256 %s",
        {member, archivePath, expected->size, archive::DigestText(expected->digest), found.size,
         archive::DigestText(found.digest)});
  }
}

std::optional<int64_t> TArchiveCheck::ExpectedSize(const std::string& name) const {
  const std::vector<const archive::TManifestEntry*> entries = manifest_.Matching(name);
  if (entries.empty()) return std::nullopt;
  int64_t size = 0;
  // With entries of 1000 and 4000 bytes under one name the answer is 4000, so a cap taken from it
  // does not cut off the larger one.
  for (const archive::TManifestEntry* entry : entries) size = std::max(size, entry->size);
  return size;
}

bool TArchiveCheck::CheckedAlready(const std::string& path) const {
  const auto found = checked_.find(path);
  // ReadFileStamp gives no value when it has no stamp for the path, and that never equals a stored
  // stamp, so such a file is not taken as checked.
  return found != checked_.end() && base::ReadFileStamp(path) == found->second;
}

// The stamp is taken after the digest: a file written in between is hashed again when it is read.
void TArchiveCheck::Remember(const std::string& path) {
  if (auto stamp = base::ReadFileStamp(path)) {
    checked_[path] = *stamp;
  } else {
    // Without a stamp a later change could not be noticed, so an older entry for the path is
    // dropped too.
    checked_.erase(path);
  }
}

archive::TManifestEntry ListedArchive(const std::string& path, const std::string& name) {
  const TFileContent content = ReadContent(path);
  return {name, content.size, content.digest};
}

std::vector<archive::TManifestEntry> ListedArchives(const std::vector<TListedFile>& files) {
  std::vector<archive::TManifestEntry> entries(files.size());
  std::vector<std::exception_ptr> failures(files.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      try {
        entries[i] = ListedArchive(files[i].path, files[i].name);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const size_t threads =
      std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U), files.size());
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return entries;
}

std::optional<TArchiveCheck> LoadArchiveCheck(const std::string& manifestPath) {
  // A missing manifest means no check, whereas one that exists but cannot be opened, read or
  // parsed raises below.
  if (!base::FileExists(manifestPath)) return std::nullopt;
  try {
    // Others are denied writing while the stream is open, so the size and the bytes belong to the
    // same content.
    base::TFileStream file(manifestPath, base::TFileOpenMode::fmOpenRead,
                           base::TFileShareMode::fmShareDenyWrite);
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    // Cuts the buffer to the bytes actually read, so that the parser sees no zero padding after a
    // short read.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return TArchiveCheck(archive::ParseArchiveManifest(bytes));
  } catch (const base::Exception& error) {
    throw IEArchiveCheck("The manifest of archives %s is damaged: %s", {manifestPath, error.Message()});
  }
}

namespace {

// The flag read tells "not looked for yet" from "looked for and not there", which a null check
// alone cannot do.
struct TProcessCheck {
  std::unique_ptr<TArchiveCheck> check;
  bool read = false;
};

TProcessCheck& ProcessCheck() {
  static TProcessCheck process;
  return process;
}

}  // namespace

TArchiveCheck* ProcessArchiveCheck() {
  // Read once; a damaged manifest raises at every call, so that no archive goes unchecked.
  TProcessCheck& process = ProcessCheck();
  if (!process.read) {
    const std::string path =
        base::JoinPath(base::ExtractFileDir(platform::ProgramFilePath()), archive::kArchiveManifestName);
    if (std::optional<TArchiveCheck> loaded = LoadArchiveCheck(path))
      process.check = std::make_unique<TArchiveCheck>(std::move(*loaded));
    // Set only after the load: an exception skips this line, and the next call tries the manifest
    // again.
    process.read = true;
  }
  return process.check.get();
}

void SetProcessArchiveCheck(std::unique_ptr<TArchiveCheck> check) {
  // Setting read as well makes even a nullptr final, so ProcessArchiveCheck does not go on to load
  // the manifest from disk.
  ProcessCheck() = {std::move(check), true};
}

void CheckArchiveBeforeReading(const std::string& path) {
  TArchiveCheck* check = ProcessArchiveCheck();
  if (check == nullptr || !base::FileExists(path)) return;
  const IInstaller* installer = CurrentInstall();
  if (installer == nullptr) {
    // Without a current installation there is no source directory to derive a name from, so the
    // content alone decides.
    check->CheckBeforeReading(path, std::nullopt);
    return;
  }
  // The self-extracting setup is vouched for by its own signature, and the manifest is inside it.
  const std::optional<std::string> selfExtractor = installer->SelfExtractorName();
  if (selfExtractor && base::SameTextAscii(path, base::JoinPath(installer->SourceDir(), *selfExtractor)))
    return;
  // A path outside the source directory gives no name and is likewise matched by content.
  check->CheckBeforeReading(path, RelativePath(path, installer->SourceDir()));
}

}  // namespace model

namespace model {

void CheckExtractedMember(const std::string& extracted, const std::string& member,
                          const std::string& archivePath) {
  TArchiveCheck* check = ProcessArchiveCheck();
  const IInstaller* installer = CurrentInstall();
  // Without a current installation the member is still checked; only a self-extracting one is
  // exempt.
  if (check == nullptr || (installer != nullptr && installer->SelfExtractorName())) return;
  check->CheckMember(extracted, member, archivePath);
}

std::optional<int64_t> ExpectedDownloadSize(const std::string& name) {
  const TArchiveCheck* check = ProcessArchiveCheck();
  if (check == nullptr) return std::nullopt;
  std::optional<int64_t> size = check->ExpectedSize(name);
  // No value means "no limit" to the caller, so an unlisted name must raise instead of returning
  // an empty size.
  if (!size) throw IEArchiveCheck("The archive %s is not listed in the setup's manifest of archives", {name});
  return size;
}

void CheckDownload(const std::string& path, const std::string& name) {
  // Check hashes the file even if its path was checked before. A download that passes is
  // remembered, so reading it afterwards from the same path needs no second hash.
  if (TArchiveCheck* check = ProcessArchiveCheck()) check->Check(path, name);
}

}  // namespace model

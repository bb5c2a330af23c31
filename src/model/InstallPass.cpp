#include "model/InstallPass.h"

#include <cstdio>
#include <exception>

#include "base/Paths.h"
#include "base/Strings.h"
#include "model/ArchiveReader.h"
#include "model/InstallFileSystem.h"
#include "model/InstallRecord.h"

namespace model {

namespace {

TInstallPass*& CurrentPass() {
  static TInstallPass* pass = nullptr;
  return pass;
}

std::string DirectoryOf(const std::string& path) {
  return base::RemoveBackslash(base::ExtractFilePath(path));
}

}  // namespace

TInstallPass::TInstallPass() : outer_(CurrentPass()) {
  // The outer pass's staging directory goes now: the record names one at a time.
  if (outer_ != nullptr) outer_->RemoveStagingDirectory();
  CurrentPass() = this;
}

TInstallPass::~TInstallPass() {
  CloseKeptArchiveSources();
  try {
    RemoveStagingDirectory();
  } catch (const std::exception&) {
    // The record still names the directory: the next run removes it.
  }
  CurrentPass() = outer_;
  if (outer_ != nullptr) outer_->listings_.clear();
}

TInstallPass* TInstallPass::Current() {
  return CurrentPass();
}

platform::TDirectoryNames* TInstallPass::ListingOf(const std::string& path) {
  const std::string directory = DirectoryOf(path);
  if (directory.empty()) return nullptr;
  const std::string key = UpperCaseText(directory);
  if (auto found = listings_.find(key); found != listings_.end()) return &found->second;
  // A directory not there yet is not remembered as empty: the installation is about to make it.
  std::optional<platform::TDirectoryNames> listing = platform::TDirectoryNames::Read(directory);
  if (!listing) return nullptr;
  return &listings_.emplace(key, std::move(*listing)).first->second;
}

bool TInstallPass::KnownMissing(const std::string& path) {
  const platform::TDirectoryNames* listing = ListingOf(path);
  return listing != nullptr && !listing->Contains(base::ExtractFileName(path));
}

std::optional<base::TFileStamp> TInstallPass::Stamp(const std::string& path) {
  if (KnownMissing(path)) return std::nullopt;
  return base::ReadFileStamp(path);
}

bool TInstallPass::Exists(const std::string& path) {
  return !KnownMissing(path) && base::FileExists(path);
}

void TInstallPass::Written(const std::string& path) {
  if (platform::TDirectoryNames* listing = ListingOf(path)) listing->Add(base::ExtractFileName(path));
}

std::optional<std::string> TInstallPass::NewCopyName(const std::string& directory) {
  const std::string parent = base::RemoveBackslash(directory);
  if (stagingDirectory_.empty() || !SameFileName(stagingParent_, parent) || stagingNames_ > kLastCopyNumber) {
    RemoveStagingDirectory();
    std::optional<std::string> made = NewStagingDirectory(parent);
    if (!made) return std::nullopt;
    stagingHeld_ = HoldDirectory(*made);
    if (!stagingHeld_.IsValid()) {
      model::RemoveStagingDirectory(*made);
      return std::nullopt;
    }
    stagingDirectory_ = *made;
    stagingParent_ = parent;
    stagingNames_ = 0;
    Written(stagingDirectory_);
    RecordTemporaryFile(stagingDirectory_);
  }
  // The directory is new: the names in it are the pass's, unless somebody who may write into the
  // destination directory put one there; that one is passed over (and the copy is created new).
  for (;;) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "\\vrn%x.tmp", ++stagingNames_);
    const std::string path = stagingDirectory_ + name;
    if (stagingNames_ > kLastCopyNumber) return std::nullopt;
    if (!base::FileExists(path) && !base::DirectoryExists(path)) return path;
  }
}

void TInstallPass::RemoveStagingDirectory() {
  if (stagingDirectory_.empty()) return;
  stagingHeld_.Reset();
  model::RemoveStagingDirectory(stagingDirectory_);
  ForgetTemporaryFile();
  stagingDirectory_.clear();
  stagingParent_.clear();
}

std::optional<base::TFileStamp> DestinationStamp(const std::string& path) {
  TInstallPass* pass = TInstallPass::Current();
  return pass != nullptr ? pass->Stamp(path) : base::ReadFileStamp(path);
}

bool DestinationExists(const std::string& path) {
  TInstallPass* pass = TInstallPass::Current();
  return pass != nullptr ? pass->Exists(path) : base::FileExists(path);
}

}  // namespace model

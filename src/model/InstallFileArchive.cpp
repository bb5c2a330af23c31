/*
 * Copies an install file's source to its destination, adds it to an archive alone or in a batch,
 * and reads its size, date and version from an archive directory or from the source. Copy,
 * Compress and CompressTogether work through one shared archive component, so each hooks its
 * handlers before the call and clears them afterwards, even on failure. While they run, operation_
 * names the work in hand, and both the archive path and the progress events depend on it. Archive
 * information is looked up by uniqueID_, the number the member was stored under.
 */
#include <exception>
#include <memory>
#include <optional>

#include "archive/ArchiveComponent.h"
#include "archive/FileHeader.h"
#include "archive/VersionReader.h"
#include "archive/VornCompress.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/ArchiveReader.h"
#include "model/FileContainer.h"
#include "model/FirstFailure.h"
#include "model/InstallFile.h"
#include "model/InstallFileTexts.h"
#include "model/Installer.h"
#include "model/ModelErrors.h"
#include "model/OleSelfRegister.h"

namespace model {

namespace {

// The archive of a container that has a local copy: the copy named in LocalFile, else the one
// recorded for it.
std::string LocalArchiveOf(TFileRelated& related) {
  // A blank LocalFile counts as unset. With no recorded copy either, the result is empty, which
  // ReadInfoFrom turns into the blank-archive error.
  if (!base::Trim(related.LocalFile()).empty()) return related.LocalFile();
  return related.RecordedLocalFile().value_or(std::string());
}

}  // namespace

std::string TCustomInstallFile::GetArchiveFilePath() {
  const TDistributeType distributeType = CurrentDistributeType();
  // dtWeb counts as a net distribution whatever Net() says, dtTraditional never does, and the
  // other types follow Net().
  const bool fromNet =
      distributeType == TDistributeType::dtWeb || (distributeType != TDistributeType::dtTraditional && Net());
  // Local copies matter only while installing: during Compress operation_ is opCompressing, so
  // even a dtWeb build gets the base class's path.
  if (fromNet && operation_ == TContainerOperation::opInstalling) {
    if (NeedsOwnArchive() && HasLocalArchive()) return LocalArchiveOf(*this);
    auto* fileContainer = dynamic_cast<TFileContainer*>(Container());
    if (fileContainer != nullptr && fileContainer->HasLocalArchive())
      return fileContainer->GetLocalArchivePath();
  }
  return TFileRelated::GetArchiveFilePath();
}

// Copy and Compress end the same way whatever happened: Operation back to none and
// ccOperationDone to the dialogs. A silent abort ends them quietly.
void TCustomInstallFile::Copy() {
  operation_ = TContainerOperation::opCopying;
  TFirstFailure failure;
  archive::TVornCompress& component = archive::ArchiveComponent();
  // An exception is held until Rethrow at the end, so the handler is cleared and ccOperationDone
  // is sent first.
  failure.Run([&] {
    try {
      if (OnBeforeCopy) OnBeforeCopy(this);
      SendInformationEvent(ieBeforeFileCopy, this);
      // Tested after the before events, so a handler can still switch the file off. The abort
      // skips the copy and the after events but not the clean-up.
      if (!Include()) throw base::EAbort();
      const std::string directory = GetDestinationPath();
      if (base::Trim(directory).empty()) throw IECustomInstallFile(kBlankDestinationText, {Name()});
      base::ForceDirectories(directory);
      component.OnStatus = [this](archive::TVornCompress& sender, const archive::TlzhFileStats& stats) {
        ArchiveStatus(sender, stats);
      };
      component.CopyFile(SourceFile(), DestinationFile());
      if (OnAfterCopy) OnAfterCopy(this);
      SendInformationEvent(ieAfterFileCopy, this);
    } catch (const base::EAbort&) {
    }
  });
  // The handler captures this file, while the component goes on to serve others.
  component.OnStatus = nullptr;
  operation_ = TContainerOperation::opNone;
  failure.Run([this] { SendComponentCall(this, ccOperationDone, nullptr); });
  failure.Rethrow();
}

void TCustomInstallFile::Compress() {
  operation_ = TContainerOperation::opCompressing;
  TFirstFailure failure;
  archive::TVornCompress& component = archive::ArchiveComponent();
  failure.Run([&] {
    try {
      if (OnBeforeCompress) OnBeforeCompress(this);
      SendInformationEvent(ieBeforeFileCompress, this);
      const std::string archivePath = GetArchiveFilePath();
      if (base::Trim(archivePath).empty()) throw IECustomInstallFile(kBlankArchiveText, {fileName_});
      if (!Include()) throw base::EAbort();
      // The install finds the member by this path, so the build fails rather than the installation.
      if (archive::StoredFileName(SourceFile()) != SourceFile()) {
        throw IECustomInstallFile(
            "Cannot compress the following file because the archive cannot store its source path, which must "
            "be at most 100 characters long, each of the ANSI code page. File is :%s",
            {SourceFile()});
      }
      base::ForceDirectories(base::ExtractFileDir(archivePath));
      component.SetCompressedFile(archivePath);
      component.OnAborted = [this](base::TPersistent* sender) { UserAborted(sender); };
      component.OnStatus = [this](archive::TVornCompress& sender, const archive::TlzhFileStats& stats) {
        ArchiveStatus(sender, stats);
      };
      component.SetFilesToProcess({SourceFile()});
      component.Compress(AddToArchive(), uniqueID_);
      // Reached only when the component returned normally, so an exception leaves the earlier mark
      // and archive name as they were.
      compressMark_ = 2;
      compressedInto_ = component.CompressedFile();
      if (OnAfterCompress) OnAfterCompress(this);
      SendInformationEvent(ieAfterFileCompress, this);
    } catch (const base::EAbort&) {
    }
  });
  component.OnAborted = nullptr;
  component.OnStatus = nullptr;
  operation_ = TContainerOperation::opNone;
  failure.Run([this] { SendComponentCall(this, ccOperationDone, nullptr); });
  failure.Rethrow();
}

// False for a file that Compress would refuse or skip (Include off, blank archive path, a source
// path the archive cannot store), so that its own Compress gives the error or the quiet end.
bool TCustomInstallFile::CanCompressTogether() {
  return !OnBeforeCompress && !OnAfterCompress && AddToArchive() == archive::TlzhCommand::lzcOnlyAdd &&
         Include() && !base::Trim(GetArchiveFilePath()).empty() &&
         archive::StoredFileName(SourceFile()) == SourceFile();
}

void TCustomInstallFile::CompressTogether(const std::vector<TCustomInstallFile*>& files) {
  if (files.empty()) return;
  archive::TVornCompress& component = archive::ArchiveComponent();
  std::vector<std::string> sources;
  std::vector<int32_t> uniqueIDs;
  // The two lists run parallel to files, and current advances by one per finished member, so all
  // three must keep the same order.
  for (TCustomInstallFile* file : files) {
    sources.push_back(file->SourceFile());
    uniqueIDs.push_back(file->uniqueID_);
  }
  // The file whose member is being added, and whether it has begun and not yet ended. The next
  // file begins when the member before it is complete, as its own Compress would begin then.
  size_t current = 0;
  bool open = false;
  // operation_ is set before the event, as in Compress, and open before anything that can raise,
  // so a failure in the event still gets this file its end.
  const auto begin = [&](size_t index) {
    current = index;
    open = true;
    files[index]->operation_ = TContainerOperation::opCompressing;
    files[index]->SendInformationEvent(ieBeforeFileCompress, files[index]);
  };
  const auto end = [&] {
    // Cleared first: if ccOperationDone raises, the clean-up below does not end the same file
    // twice.
    open = false;
    TCustomInstallFile* file = files[current];
    file->operation_ = TContainerOperation::opNone;
    file->SendComponentCall(file, ccOperationDone, nullptr);
  };
  TFirstFailure failure;
  failure.Run([&] {
    try {
      begin(0);
      // Only the first file's path is used, hence the rule that the files share one archive.
      component.SetCompressedFile(files.front()->GetArchiveFilePath());
      // The handlers look up current when they are called, so one set of them serves whichever
      // file is being added.
      component.OnAborted = [&](base::TPersistent* sender) { files[current]->UserAborted(sender); };
      component.OnStatus = [&](archive::TVornCompress& sender, const archive::TlzhFileStats& stats) {
        files[current]->ArchiveStatus(sender, stats);
      };
      component.OnAfterAdding = [&](archive::TVornCompress& sender, const archive::TlzhFileStats&) {
        TCustomInstallFile* file = files[current];
        file->compressMark_ = 2;
        file->compressedInto_ = sender.CompressedFile();
        file->SendInformationEvent(ieAfterFileCompress, file);
        end();
        // For files A, B and C the order is begin A, end A, begin B, end B, begin C, end C; after
        // C nothing is open.
        if (current + 1 < files.size()) begin(current + 1);
      };
      component.SetFilesToProcess(sources);
      component.CompressEach(uniqueIDs);
    } catch (const base::EAbort&) {
    }
  });
  component.OnAborted = nullptr;
  component.OnStatus = nullptr;
  component.OnAfterAdding = nullptr;
  // Must be worked out before end runs, which clears open. Open without a failure means that an
  // EAbort was swallowed above.
  const bool stoppedQuietly = open && !failure.Failed();
  if (open) failure.Run(end);
  failure.Rethrow();
  // A silent abort ends the file it came in, as it would end that file's own Compress; the files
  // after it are still added.
  if (stoppedQuietly) {
    // With A, B and C and a silent abort in B, current is 1 and the second call gets only C. An
    // abort in the last file passes an empty list, which returns at once.
    CompressTogether(std::vector<TCustomInstallFile*>(
        files.begin() + static_cast<std::ptrdiff_t>(current) + 1, files.end()));
  }
}

// Unlike GetArchiveFilePath, this prefers the local copies whatever operation_ is, since
// information is also read before the file is being installed.
std::optional<std::string> TCustomInstallFile::InfoArchivePath() {
  const TDistributeType distributeType = CurrentDistributeType();
  if (distributeType == TDistributeType::dtTraditional ||
      (distributeType == TDistributeType::dtTraditionalNet && !Net())) {
    return GetArchiveFilePath();
  }
  if (NeedsOwnArchive() && HasLocalArchive()) return LocalArchiveOf(*this);
  auto* fileContainer = dynamic_cast<TFileContainer*>(Container());
  if (fileContainer == nullptr) {
    throw IECustomInstallFile(
        "%s cannot perform ReadInfoFromArchive because either no container is assigned or the container is "
        "not TFileContainer",
        {Name()});
  }
  // Nothing fetched yet is no error: ReadInfoFromArchive then leaves the fields as they are.
  if (!fileContainer->HasLocalArchive()) return std::nullopt;
  return LocalArchiveOf(*fileContainer);
}

void TCustomInstallFile::ReadInfoFromArchive() {
  // The saved result is trusted only while the installer is busy; at other times each call reads
  // again.
  if (InstallerBusy() && InfoRead()) return;
  if (auto archivePath = InfoArchivePath()) ReadInfoFrom(*archivePath);
}

void TCustomInstallFile::ReadInfoFrom(const std::string& archivePath) {
  if (base::Trim(archivePath).empty()) throw IECustomInstallFile(kBlankArchiveText, {fileName_});
  // The installer's own archive is read through the shared component, whose directory is then
  // loaded already; any other through the reader kept for it.
  archive::TVornCompress* component = nullptr;
  if (CurrentInstall() != nullptr &&
      base::SameTextAscii(CurrentInstall()->InstallerContainer().GetArchiveFilePath(), archivePath)) {
    component = &archive::ArchiveComponent();
  } else {
    component = &ArchiveReaderFor(archivePath);
  }
  component->SetCompressedFile(archivePath);
  const int index = component->IndexOfUniqueID(uniqueID_);
  // A member that is not found keeps the old values and leaves InfoRead unset, so a later call
  // looks again.
  if (index < 0) return;
  archive::TlzhFileStats stats;
  component->GetFileStats(index, stats);
  compressedSize_ = stats.Header.CompressedSize;
  date_ = stats.Header.FileDate;
  size_ = stats.Header.FileSize;
  SetVersion(stats.Header.FileVersion);
  SetInfoRead(true);
}

void TCustomInstallFile::ReadSourceInfo() {
  const std::string source = SourceFile();
  // The stamp without opening the file: a build reads thousands of them before it compresses.
  const std::optional<base::TFileStamp> stamp = base::ReadFileStamp(source);
  // Checked before any field is written, so a missing source leaves the former size, date and
  // version in place.
  if (!stamp) {
    throw IECustomInstallFile(
        "Could not open or find the following file when trying to read the Size, Date, and Version :%s",
        {source});
  }
  date_ = base::FileTimeToDateTime(stamp->lastWriteTime);
  size_ = stamp->size;
  archive::TVersionResource& reader = archive::VersionReader();
  reader.SetFileName(source);
  SetVersion(reader.VersionInfo().FileVersion());
}

bool TCustomInstallFile::HasOLESelfRegister() {
  return SourceHasOleSelfRegister(SourceFile());
}

}  // namespace model

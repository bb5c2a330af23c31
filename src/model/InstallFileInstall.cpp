#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <typeinfo>

#include "archive/ArchiveComponent.h"
#include "archive/VersionReader.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/ArchiveCheck.h"
#include "model/ArchiveReader.h"
#include "model/FileContainer.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallFileTexts.h"
#include "model/InstallPass.h"
#include "model/InstallRecord.h"
#include "model/InstallationLog.h"
#include "model/Installer.h"
#include "model/ModelErrors.h"
#include "model/Parameters.h"
#include "model/UserInterfaceHooks.h"

namespace model {

void TCustomInstallFile::InstallObjects() {
  replacedInUse_ = false;
  try {
    SendInformationEvent(ieBeforeFileInstall, this);
    if (OnBeforeInstall) OnBeforeInstall(this);
  } catch (const base::EAbort&) {
    SendInformationEvent(ieFileCancelled, this);
    return;
  }
  if (base::Trim(GetDestinationPath()).empty()) throw IECustomInstallFile(kBlankDestinationText, {Name()});

  // A destination that is not there is always written: the comparison would call two files
  // without a version "the same" under owVersion and leave nothing installed.
  const std::string destination = DestinationFile();
  // Under Wine every look for a name that is not there searches its whole directory: the
  // destination is looked at once, for the log and for the decision, and a file that is not there
  // has nothing to compare with.
  const std::optional<base::TFileStamp> existing = DestinationStamp(destination);
  NotePreviousFile(destination, existing);
  doInstall_ = true;
  if (existing) {
    const uint8_t decision = archive::IsFileNewerByInfo(version_, destination, overwriteMode_, date_);
    doInstall_ = decision == archive::kCannotCompare || decision == archive::kNewFileIsNewer;
  }
  if (doInstall_) {
    try {
      ReplaceInUse();
    } catch (const base::EAbort&) {
      doInstall_ = false;
    }
  }
  if (doInstall_) {
    ExtractFromArchive();
  } else {
    Keep();
  }
}

// The existing file stays: it is still registered and counts as installed.
void TCustomInstallFile::Keep() {
  SendInformationEvent(ieFileSkipped, this);
  LogFileAction("kept");
  RegisterAfterInstall();
  if (OnAfterInstall) OnAfterInstall(this);
  SendInformationEvent(ieFileInstalled, this);
  TFileRelated::InstallObjects();
}

void TCustomInstallFile::ExtractFromArchive() {
  const TDistributeType distributeType = CurrentDistributeType();
  bool useShared = false;
  if (distributeType != TDistributeType::dtTraditional &&
      (Net() || distributeType == TDistributeType::dtWeb)) {
    // A download that an earlier run of the setup kept (before a restart) is taken again.
    if (auto recorded = RecordedLocalFile()) SetLocalFile(*recorded);
    auto* fileContainer = dynamic_cast<TFileContainer*>(Container());
    if (NeedsOwnArchive()) {
      DownloadArchiveFile();
    } else if (fileContainer != nullptr && !fileContainer->HasLocalArchive()) {
      fileContainer->DownloadArchiveFile();
    }
  } else if (CurrentInstall() != nullptr) {
    useShared = base::SameTextAscii(GetArchiveFilePath(),
                                    CurrentInstall()->InstallerContainer().GetArchiveFilePath());
  }
  ExtractWith(useShared ? archive::ArchiveComponent() : ArchiveReaderFor(GetArchiveFilePath()));
}

void TCustomInstallFile::HookArchiveEvents(archive::TVornCompress& component) {
  component.OnAborted = [this](base::TPersistent* sender) { UserAborted(sender); };
  component.OnNewDisk = [this](archive::TVornCompress& sender, int diskNumber, std::string& path) {
    NewDiskRequest(sender, diskNumber, path);
  };
  component.OnStatus = [this](archive::TVornCompress& sender, const archive::TlzhFileStats& stats) {
    ArchiveStatus(sender, stats);
  };
}

void TCustomInstallFile::ExtractWith(archive::TVornCompress& component) {
  operation_ = TContainerOperation::opInstalling;
  std::exception_ptr failure;
  try {
    const std::string directory = GetDestinationPath();
    ForceLoggedDirectories(directory);
    const std::string archivePath = GetArchiveFilePath();
    if (base::Trim(archivePath).empty()) throw IECustomInstallFile(kBlankArchiveText, {fileName_});
    component.SetCompressedFile(archivePath);
    HookArchiveEvents(component);
    ExtractAndReplace(component, directory);
    RegisterAfterInstall();
    if (OnAfterInstall) OnAfterInstall(this);
    SendInformationEvent(ieFileInstalled, this);
    TFileRelated::InstallObjects();
  } catch (...) {
    failure = std::current_exception();
  }
  // The handlers go with the operation: the component outlives this file.
  component.OnAborted = nullptr;
  component.OnNewDisk = nullptr;
  component.OnStatus = nullptr;
  component.OnAfterExtracting = nullptr;
  component.CreateTarget = nullptr;
  if (component.Abort()) archive::ArchiveComponent().SetAbort(true);
  try {
    SendComponentCall(this, ccOperationDone, nullptr);
  } catch (...) {
    component.SetAbort(true);
    if (!failure) failure = std::current_exception();
  }
  operation_ = TContainerOperation::opNone;
  if (failure) std::rethrow_exception(failure);
}

// The member is written under a temporary name on its destination's volume (in the install pass's
// staging directory, else beside the destination) and moved over it only once it is complete, so
// that a failure (a full disk, a corrupt member, Cancel) leaves the file that was there. A member
// that the component did not finish (a silent abort inside it) is dropped the same way. The record
// names the temporary file, or the staging directory that holds it, while it exists, for a run
// that is killed before it can delete it.
// Beside the destination, the member is written over the empty file that reserved the temporary
// name: whether to install was decided against the destination already, so the component
// overwrites it unasked, and writing to a name that exists spares the system a search of a large
// directory for a new name. The staging directory is small and the pass's own: the component
// creates the file under the name the pass gives.
void TCustomInstallFile::ExtractAndReplace(archive::TVornCompress& component, const std::string& directory) {
  const std::string destination = DestinationFile();
  // In an install pass the record names its staging directory, not each file in it.
  TInstallPass* pass = TInstallPass::Current();
  const std::optional<std::string> staged = pass != nullptr ? pass->NewCopyName(directory) : std::nullopt;
  const std::string temporary = staged ? *staged : NewTemporaryFile(directory);
  const auto forgetTemporary = [&staged] {
    if (!staged) ForgetTemporaryFile();
  };
  if (!staged) RecordTemporaryFile(temporary);
  component.SetOverwrite(archive::TOverwriteType::owAlways);
  component.SetKeepSourceOpen(pass != nullptr);
  bool complete = false;
  component.OnAfterExtracting = [&complete](archive::TVornCompress&, const archive::TlzhFileStats&) {
    complete = true;
  };
  if (staged) {
    // Nothing somebody put under the name is ever written through.
    component.CreateTarget = [](const std::string& fileName) -> std::unique_ptr<base::TStream> {
      return std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreateNew);
    };
  }
  component.SetExtractDirectory(base::ExtractFilePath(temporary));
  component.SetDestFileName(base::ExtractFileName(temporary));
  component.SetFilesToProcess({SourceFile()});
  try {
    try {
      component.Extract();
    } catch (const base::Exception& error) {
      // zlib's failures reach here as the component's bare "error": the user is told which
      // member of which archive it was, with the component's own words kept inside.
      if (typeid(error) != typeid(base::Exception)) throw;
      throw base::Exception(base::Format("The file %s cannot be extracted from the archive %s: %s",
                                         {SourceFile(), component.CompressedFile(), error.Message()}));
    }
    if (complete) {
      // The installer's own archive, outside a self-extracting setup, is a floppy set whose
      // volumes no signature covers: each member is checked before it replaces anything.
      if (&component == &archive::ArchiveComponent())
        CheckExtractedMember(temporary, SourceFile(), component.CompressedFile());
      ReplaceFileWith(temporary, destination);
      if (pass != nullptr) pass->Written(destination);
      LogFileAction(replacedInUse_ ? "postponed" : previousFile_ ? "replaced" : "created");
    }
  } catch (...) {
    base::DeleteFile(temporary);
    forgetTemporary();
    throw;
  }
  if (!complete) base::DeleteFile(temporary);
  forgetTemporary();
}

void TCustomInstallFile::UserAborted(base::TPersistent*) {
  throw base::EAIUserAbort();
}

void TCustomInstallFile::ArchiveStatus(archive::TVornCompress&, const archive::TlzhFileStats& fileStats) {
  TFileStatusParameter status;
  status.BytesDone = base::ClampToInt32(fileStats.BytesDone);
  status.FilePercentDone = fileStats.FilePercentDone;
  status.FileName = fileName_;
  status.FileStats = fileStats;
  status.TotalBytesDone = base::ClampToInt32(fileStats.TotalBytesDone);
  status.TotalPercentDone = fileStats.TotalPercentDone;
  TParameterList list{this, &status};
  if (OnStatus) OnStatus(this, fileStats.FilePercentDone, fileStats.TotalPercentDone);
  SendComponentCall(this, ccFileStatus, &status);
  switch (operation_) {
    case TContainerOperation::opCompressing:
      SendInformationEvent(ieCompressStatus, &list);
      break;
    case TContainerOperation::opInstalling:
      SendInformationEvent(ieInstallStatus, &list);
      break;
    case TContainerOperation::opCopying:
      SendInformationEvent(ieCopyStatus, &list);
      break;
    case TContainerOperation::opNone:
      break;
  }
}

// The file's own handler answers first, then the dialogs and the containers on the way up; a
// container that answers marks the file (Tag 1). Nobody answering, the user is asked, or an
// unattended installation fails.
void TCustomInstallFile::NewDiskRequest(archive::TVornCompress& sender, int diskNumber, std::string& path) {
  SetTag(0);
  TDiskParameter disk;
  disk.DiskNumber = diskNumber;
  disk.Path = base::RemoveBackslash(base::ExtractFilePath(GetArchiveFilePath()));
  TParameterList list{this, &disk};
  try {
    if (OnNewDisk) {
      std::string answer = disk.Path;
      OnNewDisk(this, diskNumber, answer);
      disk.Path = answer;
    }
    SendComponentCall(this, ccNewDisk, &list);
    SendInformationEvent(ieNewDisk, &list);
    if (!OnNewDisk && Tag() == 0) {
      if (InstallerUnattended()) {
        throw IECustomInstallFile(
            "Disk %d of the archive %s is missing, and an unattended installation cannot ask for it",
            {diskNumber, GetArchiveFilePath()});
      }
      const std::string text = base::Format(base::TranslateErrorText("Please insert disk #%d"), {diskNumber});
      sender.SetAbort(!AskInformationOkCancel(text));
    }
    path = base::RemoveBackslash(disk.Path);
  } catch (...) {
    SetTag(0);
    throw;
  }
  SetTag(0);
}

}  // namespace model

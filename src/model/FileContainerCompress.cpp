/*
 * Builds a container's archives by walking its helpers in order, then descending into nested
 * containers with the same options. Compress frames the run with the operation state and the
 * closing notification, and RunCompress prepares the target archives and dispatches the helpers.
 * Neighbouring files bound for one archive go through CompressTogetherFrom, the rest through
 * CompressHelper. Both change a helper's archive settings for the duration of the compression only
 * and put them back even if it fails. Archives that are added to must be deleted before the first
 * helper runs.
 */
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "model/FileContainer.h"
#include "model/FirstFailure.h"
#include "model/InstallFile.h"
#include "model/Installer.h"
#include "model/ModelErrors.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

namespace {

using enum TCompressOption;

// The directory of an archive path, without trailing backslash.
std::string ArchiveDirectory(const std::string& archivePath) {
  return base::RemoveBackslash(base::ExtractFileDir(archivePath));
}

// A missing archive is fine; one that exists but cannot be deleted stops the build, since later
// files would be added to its old contents.
void DeleteArchive(const TFileContainer& container, const std::string& path) {
  if (base::FileExists(path) && !base::DeleteFile(path)) {
    throw base::IEFileContainer("%s cannot delete the archive file %s", {container.Name(), path});
  }
}

// The network copy of an archive in the build directory: <build>\<host>\<folder>\<name>.1.
std::string NetArchivePath(const std::string& buildDir, const TFileRelated& component) {
  return buildDir + "\\" + component.NetArchiveFolder() + "\\" + component.Name() + ".1";
}

// A helper's archive settings, put back after it was compressed to where this build wanted it.
struct TSavedArchiveSettings {
  explicit TSavedArchiveSettings(const TFileRelated& helper)
      : addToArchive(helper.AddToArchive()),
        archiveFile(helper.ArchiveFile()),
        archiveFileType(helper.ArchiveFileType()),
        include(helper.Include()) {}

  // Each setting is put back even when an earlier one cannot be.
  void Restore(TFileRelated& helper, TFirstFailure& failure) const {
    // The type goes back before the file, because SetArchiveFile looks at the type in place at
    // that moment and drops the text when it names the container's or main archive.
    failure.Run([&] { helper.SetAddToArchive(addToArchive); });
    failure.Run([&] { helper.SetArchiveFileType(archiveFileType); });
    failure.Run([&] { helper.SetArchiveFile(archiveFile); });
    failure.Run([&] { helper.SetInclude(include); });
  }

  archive::TlzhCommand addToArchive;
  std::string archiveFile;
  TCustomPathSpecifier* archiveFileType;
  bool include;
};

// Clearing the type must come first: while it names the container's or main archive,
// SetArchiveFile would discard the path. With a null type, GetArchiveFilePath yields archiveFile
// alone.
void SetTarget(TFileRelated& helper, archive::TlzhCommand command, const std::string& archiveFile) {
  helper.SetAddToArchive(command);
  helper.SetArchiveFileType(nullptr);
  helper.SetArchiveFile(archiveFile);
}

}  // namespace

void TFileContainer::Compress(TCompressOptions options) {
  // Contradictory options are refused before the operation starts, so neither OnBeforeProcess nor
  // ccOperationDone is triggered for them.
  if (options.Contains(coForceNetFilesLocal) && options.Contains(coForceFilesNet)) {
    throw base::IEFileContainer("Cannot pass both coForceNetFilesLocal and coForceFilesNet to Compress");
  }
  operation_ = TContainerOperation::opCompressing;
  TFirstFailure failure;
  failure.Run([this, options] {
    if (OnBeforeProcess) OnBeforeProcess(this);
    if (Include()) RunCompress(options);
  });
  // The state is reset before the closing notification and before any rethrow, so a failed run
  // does not leave the container marked as compressing.
  operation_ = TContainerOperation::opNone;
  failure.Run([this] { SendComponentCall(this, ccOperationDone, nullptr); });
  failure.Rethrow();
}

void TFileContainer::RunCompress(TCompressOptions options) {
  if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStart, this);
  ReadSourceInfo();
  StartTotals(SubtreeSize(options.Contains(coIncludeAll)));

  const std::string buildDir = ArchiveDirectory(GetArchiveFilePath());
  // LocalFile becomes the shared network archive that CompressHelper adds net files to. Having no
  // net location is tolerated only when net files are forced local, because nothing is then sent
  // there.
  try {
    SetLocalFile(NetArchivePath(buildDir, *this));
  } catch (const IEFileRel_NoNetLocation&) {
    if (!options.Contains(coForceNetFilesLocal)) throw;
  }

  // Helpers only add to this archive, so overwriting means deleting it once here. The name takes
  // the extension .1, for example Setup.exe becomes Setup.1.
  if (AddToArchive() == archive::TlzhCommand::lzcOverwrite) {
    DeleteArchive(*this, base::ChangeFileExt(GetArchiveFilePath(), ".1"));
  }
  // Net files without a NetLocation of their own are added to LocalFile, so a copy left by an
  // earlier build has to go first.
  if (HasNetFiles() || (options.Contains(coForceFilesNet) && FileCount() > 0))
    DeleteArchive(*this, LocalFile());

  // The index moves by the size of a group compressed together, or by one. With helpers A, B and
  // C, where A and B share an archive, the first call returns 2 and the loop continues at C.
  for (int i = 0; i < HelperCount();) {
    if (const int together = CompressTogetherFrom(i, options); together > 0) {
      i += together;
      continue;
    }
    if (auto* helper = dynamic_cast<TFileRelated*>(Helpers(i))) CompressHelper(*helper, options, buildDir);
    ++i;
  }

  if (OnAfterProcess) OnAfterProcess(this);
  if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnd, this);
}

// Collects the run of install files from first that go into the same container archive and
// compresses them in one call. Returns how many were handled, or 0 when fewer than two qualify, in
// which case the caller compresses the helper at first alone.
int TFileContainer::CompressTogetherFrom(int first, TCompressOptions options) {
  if (options.Contains(coClearArchives)) return 0;
  std::vector<TCustomInstallFile*> files;
  std::vector<TSavedArchiveSettings> saved;
  std::string archivePath;
  TFirstFailure failure;
  failure.Run([&] {
    for (int i = first; i < HelperCount(); ++i) {
      auto* file = dynamic_cast<TCustomInstallFile*>(Helpers(i));
      if (file == nullptr) break;
      // The same choice as CompressHelper's for a file into this container's archive.
      const bool isNet =
          !options.Contains(coForceNetFilesLocal) && (file->Net() || options.Contains(coForceFilesNet));
      const TCustomPathSpecifier* type = file->ArchiveFileType();
      if (isNet || type == nullptr || !type->InheritsFrom(TpsContainerArchiveFile::StaticClassInfo())) break;
      // Saved before it is listed and before any setting changes, so saved[k] belongs to files[k]
      // and holds the original values.
      saved.emplace_back(*file);
      files.push_back(file);
      if (!file->Include() && options.Contains(coIncludeAll)) file->SetInclude(true);
      file->SetAddToArchive(archive::TlzhCommand::lzcOnlyAdd);
      // The first file sets the archive path and later ones must match it. A file that does not
      // fit is restored at once and taken off both lists, because the loop after the run covers
      // only listed files.
      if (!file->CanCompressTogether() || (files.size() > 1 && file->GetArchiveFilePath() != archivePath)) {
        saved.back().Restore(*file, failure);
        saved.pop_back();
        files.pop_back();
        break;
      }
      if (files.size() == 1) archivePath = file->GetArchiveFilePath();
    }
    if (files.size() > 1) TCustomInstallFile::CompressTogether(files);
  });
  for (size_t k = 0; k < files.size(); ++k) saved[k].Restore(*files[k], failure);
  failure.Rethrow();
  return files.size() > 1 ? static_cast<int>(files.size()) : 0;
}

// Chooses the target by precedence: network, cleared archives, the container's archive, the
// install source, relocation, and otherwise the helper's own settings. The choice is undone after
// compression.
void TFileContainer::CompressHelper(TFileRelated& helper, TCompressOptions options,
                                    const std::string& buildDir) {
  auto* file = dynamic_cast<TCustomInstallFile*>(&helper);
  const bool isNet = file != nullptr && !options.Contains(coForceNetFilesLocal) &&
                     (file->Net() || options.Contains(coForceFilesNet));
  const TSavedArchiveSettings saved(helper);
  TFirstFailure failure;
  failure.Run([&] {
    if (!helper.Include() && options.Contains(coIncludeAll)) helper.SetInclude(true);
    const TCustomPathSpecifier* type = helper.ArchiveFileType();
    // A helper with its own NetLocation gets a separate archive that is overwritten, such as
    // C:\Build\srv\pub\Docs.1 for a helper Docs. Without one, it is added to the container's
    // network archive unless it needs its own.
    if (isNet && helper.NetLocation() != nullptr) {
      SetTarget(helper, archive::TlzhCommand::lzcOverwrite, NetArchivePath(buildDir, helper));
      file->SetNetArchiveMark(true);
    } else if (isNet) {
      SetTarget(helper, archive::TlzhCommand::lzcOnlyAdd,
                file->NeedsOwnArchive() ? NetArchivePath(buildDir, helper) : LocalFile());
      file->SetNetArchiveMark(true);
    } else if (options.Contains(coClearArchives)) {
      SetTarget(helper, archive::TlzhCommand::lzcOnlyAdd, "");
    } else if (type != nullptr && type->InheritsFrom(TpsContainerArchiveFile::StaticClassInfo())) {
      // Into this container's archive, which was emptied above when this container overwrites.
      helper.SetAddToArchive(archive::TlzhCommand::lzcOnlyAdd);
    } else if (type != nullptr && type->InheritsFrom(TpsInstallSource::StaticClassInfo())) {
      // The directory has no trailing backslash and none is inserted, so ArchiveFile must bring
      // its own: C:\Out and \data.1 give C:\Out\data.1.
      const std::string mainArchive = CurrentInstall() != nullptr
                                          ? CurrentInstall()->InstallerContainer().GetArchiveFilePath()
                                          : GetArchiveFilePath();
      SetTarget(helper, archive::TlzhCommand::lzcOverwrite,
                ArchiveDirectory(mainArchive) + saved.archiveFile);
    } else if (options.Contains(coRelocateArchives)) {
      // The old path is read before SetTarget clears the type it is expanded from. With build
      // directory C:\Build, a remainder of \Old\app.1 gives C:\Build\Old\app.1.
      const std::string oldPath = helper.GetArchiveFilePath();
      std::string withoutDrive = oldPath;
      base::AfterColon(oldPath, withoutDrive);
      SetTarget(helper, archive::TlzhCommand::lzcOverwrite, buildDir + withoutDrive);
    }
    if (auto* container = dynamic_cast<TFileContainer*>(&helper)) {
      container->Compress(options);
    } else if (file != nullptr) {
      file->Compress();
    }
  });
  saved.Restore(helper, failure);
  failure.Rethrow();
}

}  // namespace model

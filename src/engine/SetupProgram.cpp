// The program the user starts, put into the build directory: the loading program with the
// archive "setup.1" of the installer and the presetup files (and, once the product is compressed,
// the manifest of the archives beside the setup), or the installer alone.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "archive/ArchiveManifest.h"

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/Install.h"
#include "engine/StreamCopy.h"
#include "model/ArchiveCheck.h"
#include "model/InstallContainer.h"
#include "model/InstallFile.h"
#include "model/Registries.h"
#include "model/SourceDigests.h"

namespace engine {

namespace {

constexpr const char* kLoadingProgramName = "TarvenicLoadProgram.exe";
constexpr const char* kToolkitKey = "\\Software\\Quellbrook\\QR7T42";

// Compresses directory\fileName into archivePath with command, through a temporary install file
// of no container that goes again when it is done.
void CompressIntoSetupArchive(const std::string& path, archive::TlzhCommand command,
                              const std::string& archivePath) {
  // The unique_ptr removes the temporary file object also when the compression throws.
  auto file = std::make_unique<model::TInstallFile>(nullptr);
  file->SetNet(false);
  file->SetFileName(base::ExtractFileName(path));
  // Name and directory are set apart: for "C:\In\a.txt" the file name is "a.txt" and the directory
  // "C:\In".
  file->SetIncludeFromDir(base::RemoveBackslash(base::ExtractFilePath(path)));
  file->SetAddToArchive(command);
  file->SetArchiveFileType(nullptr);
  file->SetArchiveFile(archivePath);
  file->Compress();
}

}  // namespace

// Without the loading program, the installer itself is copied under its own name and no archive is
// made. Otherwise "setup.1" is built first and the loader is then copied beside it as "setup.exe",
// so an error about the toolkit or the loader comes when the archive already exists.
void TCustomInstall::PrepareSetupProgram(const std::string& buildDir, const std::string& programFile) {
  if (!useLoadingProgram_) {
    base::ForceDirectories(buildDir);
    const std::string target = base::JoinPath(buildDir, base::ExtractFileName(programFile));
    if (!CopyWholeFile(programFile, target)) {
      throw base::IEInstall("Cannot copy the installation application from %s to %s", {programFile, target});
    }
    return;
  }
  try {
    // Only a full disk gets the message below; other errors of the compression pass through as
    // they were raised.
    CreateSetupArchive(buildDir, programFile);
  } catch (const base::EvcDiskFull&) {
    throw base::IEInstall(
        "The disk that you have specified has been determined to be either too full or is corrupt while "
        "trying to copy the SETUP.1 archive file. You should probably clear all files off of the drive. "
        "Minimally, you should leave enough space on the drive for the SETUP.1 archive file.");
  }
  std::string toolkit;
  try {
    // Whatever the search raises is replaced by one message that names the registry key to look
    // at.
    toolkit = model::FindToolkitDirectory(true);
  } catch (const std::exception&) {
    throw base::IEInstall(
        "The HKEY_LOCAL_MACHINE | %s key in the registry is either missing or points to an invalid Tarvenic "
        "directory",
        {kToolkitKey});
  }
  const std::string loader = base::JoinPath(toolkit, kLoadingProgramName);
  if (!base::FileExists(loader)) throw base::IEInstall("The loader program %s was not found", {loader});
  const std::string target = base::JoinPath(buildDir, "setup.exe");
  if (!CopyWholeFile(loader, target)) {
    throw base::IEInstall("Cannot copy the loading program from %s to %s", {loader, target});
  }
}

void TCustomInstall::AddArchiveManifest(const std::string& buildDir, const std::string& filesArchive,
                                        bool filesInside, const std::optional<std::string>& fileList,
                                        model::TSourceDigests& sourceDigests) {
  std::vector<std::string> excluded{base::JoinPath(buildDir, "setup.1")};
  if (filesInside) excluded.push_back(filesArchive);
  std::vector<std::string> archives;
  const auto add = [&](const std::string& path) {
    const auto same = [&](const std::string& other) { return base::SameTextAscii(other, path); };
    if (path.empty() || std::any_of(excluded.begin(), excluded.end(), same) ||
        std::any_of(archives.begin(), archives.end(), same))
      return;
    archives.push_back(path);
  };
  archive::TArchiveManifest manifest;
  std::vector<model::TListedFile> members;
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    const model::TCustomInstallFile& file = *files.Items(i);
    if (file.CompressMark() != 1 && file.CompressMark() != 2) continue;
    add(file.CompressedInto());
    // The member is stored under its source path, which the compression read just now.
    if (base::SameTextAscii(file.CompressedInto(), filesArchive))
      members.push_back({file.SourceFile(), file.SourceFile()});
  }
  manifest.members = sourceDigests.Listed(members);
  if (fileList) add(*fileList);

  const std::string prefix = base::AddBackslash(buildDir);
  for (const std::string& path : archives) {
    // The build relocates every archive into its directory; the installer looks each up by its
    // place there.
    if (path.size() <= prefix.size() || !base::SameTextAscii(path.substr(0, prefix.size()), prefix)) {
      throw base::IEInstall("The archive %s lies outside the build directory %s", {path, buildDir});
    }
    manifest.entries.push_back(model::ListedArchive(path, path.substr(prefix.size())));
  }
  const std::string manifestPath = base::JoinPath(buildDir, archive::kArchiveManifestName);
  const std::vector<uint8_t> bytes = archive::ArchiveManifestBytes(manifest);
  {
    base::TFileStream file(manifestPath, base::TFileOpenMode::fmCreate);
    if (file.Write(bytes.data(), bytes.size()) < bytes.size()) {
      throw base::IEInstall("Cannot write the manifest of archives %s", {manifestPath});
    }
  }
  // The manifest travels only inside "setup.1": a copy beside it would vouch for nothing.
  try {
    CompressIntoSetupArchive(manifestPath, archive::TlzhCommand::lzcOnlyAdd,
                             base::JoinPath(buildDir, "setup.1"));
  } catch (...) {
    base::DeleteFile(manifestPath);
    throw;
  }
  base::DeleteFile(manifestPath);
}

void TCustomInstall::CreateSetupArchive(const std::string& buildDir, const std::string& programFile) {
  // Tested before the existence check, so that a blank name gets a message of its own and not one
  // with an empty path in it.
  if (base::Trim(programFile).empty()) throw base::IEInstall("Cannot create setup file. Executable is blank");
  if (!base::FileExists(programFile)) {
    throw base::IEInstall("TInstall: Cannot find the executable file %s", {programFile});
  }
  const std::string archivePath = base::JoinPath(buildDir, "setup.1");
  // The program goes in first, with the overwriting command; the presetup files follow with the
  // adding one, as the manifest does later. Changing this order would put an overwrite after files
  // already added.
  CompressIntoSetupArchive(programFile, archive::TlzhCommand::lzcOverwrite, archivePath);
  for (const std::string& line : presetupFiles_.Items()) {
    CompressIntoSetupArchive(line, archive::TlzhCommand::lzcOnlyAdd, archivePath);
  }
}

}  // namespace engine

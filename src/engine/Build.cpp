// The -b mode's build: the setup program, the compression of the project into the build directory
// and, for net distribution, the remote file list, then the self-extracting setup.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/RemoteFileList.h"
#include "archive/VersionData.h"
#include "base/Exceptions.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/Install.h"
#include "engine/SelfExtractingSetup.h"
#include "model/FirstFailure.h"
#include "model/InstallFile.h"
#include "model/Registries.h"
#include "model/SourceDigests.h"

namespace engine {

namespace {

// The sources of the project's files (a build compresses them all), each once, in their order.
std::vector<std::string> SourcePaths() {
  std::vector<std::string> paths;
  std::set<std::string, base::TLessTextAscii> seen;
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    const std::string path = files.Items(i)->SourceFile();
    if (seen.insert(path).second) paths.push_back(path);
  }
  return paths;
}

}  // namespace

model::TCompressOptions BuildCompressOptions(model::TDistributeType type) {
  using enum model::TCompressOption;
  switch (type) {
    case model::TDistributeType::dtWeb:
      return {coRelocateArchives, coBit2, coForceFilesNet, coIncludeAll};
    case model::TDistributeType::dtTraditionalNet:
      return {coRelocateArchives, coBit2, coIncludeAll};
    case model::TDistributeType::dtTraditional:
      break;
  }
  return {coRelocateArchives, coBit2, coForceNetFilesLocal, coIncludeAll};
}

void TCustomInstall::Build(const std::string& programFile, const std::string& buildDir, bool selfExtracting) {
  if (selfExtracting && !useLoadingProgram_) {
    throw base::IEInstall(
        "Cannot build a stand alone executable if the UseLoadingProgram property of the TInstall is set to "
        "False");
  }
  // The sources do not change while the build reads them, several times each.
  const archive::TVersionDataCache versionCache;
  const std::string setupExe = base::JoinPath(buildDir, "setup.exe");
  const std::string setupArchive = base::JoinPath(buildDir, "setup.1");
  const std::string filesArchive = base::JoinPath(buildDir, "files.1");
  // The manifest lists the product's members by their content: the sources are hashed while the
  // setup program and they are compressed.
  std::optional<model::TSourceDigests> sourceDigests;
  if (useLoadingProgram_) sourceDigests.emplace(SourcePaths());
  PrepareSetupProgram(buildDir, programFile);

  model::TCustomPathSpecifier* const savedType = ArchiveFileType();
  const std::string savedFile = ArchiveFile();
  SetArchiveFileType(nullptr);
  SetArchiveFile(filesArchive);
  model::TFirstFailure failure;
  std::optional<std::string> fileList;
  failure.Run([&] {
    Compress(BuildCompressOptions(distributeType_));
    if (distributeType_ != model::TDistributeType::dtTraditional) {
      WriteFileList();
      fileList = base::JoinPath(base::JoinPath(buildDir, NetArchiveFolder()), archive::kRemoteFileListName);
    }
  });
  failure.Run([&] { SetArchiveFileType(savedType); });
  failure.Run([&] { SetArchiveFile(savedFile); });
  failure.Rethrow();

  // Only the loading program unpacks "setup.1", and with it the manifest, beside the installer.
  if (sourceDigests) AddArchiveManifest(buildDir, filesArchive, selfExtracting, fileList, *sourceDigests);
  if (selfExtracting) MakeSelfExtracting(setupExe, setupArchive, filesArchive);
}

void TCustomInstall::Compress(model::TCompressOptions options) {
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    files.Items(i)->SetCompressMark(0);
    files.Items(i)->SetNetArchiveMark(false);
  }
  model::TFileContainer::Compress(options);
}

}  // namespace engine

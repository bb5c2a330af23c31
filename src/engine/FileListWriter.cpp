// The remote file list of a net distribution, written by the build beside the net archives.
#include <cstdint>
#include <limits>
#include <vector>

#include "archive/RemoteFileList.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "engine/Install.h"
#include "model/InstallFile.h"
#include "model/Registries.h"

namespace engine {

void TCustomInstall::WriteFileList() {
  const std::string directory = base::JoinPath(base::ExtractFileDir(ArchiveFile()), NetArchiveFolder());
  base::ForceDirectories(directory);
  const std::string listPath = base::JoinPath(directory, archive::kRemoteFileListName);

  // Only the files compressed by this build: the marks were cleared before it began.
  std::vector<archive::TRemoteFileRecord> records;
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    const model::TCustomInstallFile& file = *files.Items(i);
    if (file.CompressMark() != 1 && file.CompressMark() != 2) continue;
    // The record's size is a signed 32-bit field: a larger file would arrive with a wrong size.
    if (file.Size() < 0 || file.Size() > std::numeric_limits<int32_t>::max()) {
      throw base::IEInstall("The file %s is too large for the remote list of files %s",
                            {file.SourceFile(), listPath});
    }
    records.push_back(archive::MakeRemoteFileRecord(static_cast<int32_t>(file.Size()), file.Date(),
                                                    file.Name(), file.Version()));
  }
  const std::vector<uint8_t> bytes = archive::RemoteFileListBytes(records);
  base::TFileStream list(listPath, base::TFileOpenMode::fmCreate);
  if (list.Write(bytes.data(), bytes.size()) < bytes.size()) {
    throw base::IEInstall("Cannot write the remote list of files: %s", {listPath});
  }
}

}  // namespace engine

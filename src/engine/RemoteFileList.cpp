/*
 * Brings sizes, dates and versions from a remote list into the install files of the process.
 * ReadRemoteFileList loads the file whole and leaves its layout to the archive parser;
 * ApplyRemoteFileList then matches the records by name.
 */
#include "engine/RemoteFileList.h"

#include <optional>
#include <utility>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"
#include "model/InstallFile.h"
#include "model/Registries.h"

namespace engine {

namespace {

std::vector<uint8_t> FileBytes(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  // A read may deliver less than the size promised; cutting the buffer keeps its zero filling from
  // being parsed as records.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::vector<TRemoteFileRecord> ReadRemoteFileList(const std::string& fileName) {
  std::optional<std::vector<TRemoteFileRecord>> records = archive::ParseRemoteFileList(FileBytes(fileName));
  if (!records) throw base::IEInstall("Cannot read the remote list of files: %s", {fileName});
  return std::move(*records);
}

void ApplyRemoteFileList(const std::vector<TRemoteFileRecord>& records) {
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (const TRemoteFileRecord& record : records) {
    const std::string name = record.Name();
    for (int i = 0; i < files.Count(); ++i) {
      model::TCustomInstallFile* file = files.Items(i);
      // Two records of the same name both reach the same first file, so the later record's values
      // stay.
      if (!base::SameTextAscii(file->Name(), name)) continue;
      file->SetSize(record.size);
      file->SetDate(record.date);
      file->SetVersion(record.Version());
      break;
    }
  }
}

}  // namespace engine

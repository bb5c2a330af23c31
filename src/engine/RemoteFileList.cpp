#include "engine/RemoteFileList.h"

#include <algorithm>

#include "archive/ByteReader.h"
#include "base/AnsiText.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"
#include "model/InstallFile.h"
#include "model/Registries.h"

namespace engine {

namespace {

template <size_t N>
std::string ZeroTerminated(const std::array<uint8_t, N>& field) {
  const auto end = std::find(field.begin(), field.end(), uint8_t{0});
  return base::AnsiToUtf8(std::string(field.begin(), end));
}

std::vector<uint8_t> FileBytes(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::string TRemoteFileRecord::Name() const {
  return ZeroTerminated(name);
}

std::string TRemoteFileRecord::Version() const {
  return ZeroTerminated(version);
}

std::vector<TRemoteFileRecord> ReadRemoteFileList(const std::string& fileName) {
  const std::vector<uint8_t> bytes = FileBytes(fileName);
  auto unreadable = [&] { return base::IEInstall("Cannot read the remote list of files: %s", {fileName}); };
  archive::TByteReader reader(bytes);
  if (reader.Remaining() < 4) throw unreadable();
  const int32_t count = reader.I32();
  if (count < 0 || reader.Remaining() / kRemoteFileRecordSize < static_cast<size_t>(count))
    throw unreadable();
  std::vector<TRemoteFileRecord> records(static_cast<size_t>(count));
  for (TRemoteFileRecord& record : records) RemoteFileFields(record, reader);
  return records;
}

void ApplyRemoteFileList(const std::vector<TRemoteFileRecord>& records) {
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (const TRemoteFileRecord& record : records) {
    const std::string name = record.Name();
    for (int i = 0; i < files.Count(); ++i) {
      model::TCustomInstallFile* file = files.Items(i);
      if (!base::SameTextAscii(file->Name(), name)) continue;
      file->SetSize(record.size);
      file->SetDate(record.date);
      file->SetVersion(record.Version());
      break;
    }
  }
}

}  // namespace engine

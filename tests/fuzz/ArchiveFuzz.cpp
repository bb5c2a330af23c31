// Feeds arbitrary bytes to the archive component as an archive or a volume set: it reads the
// directory and inflates every member. Nothing may crash, hang, or allocate beyond what the input
// can hold; every failure must be one of the component's errors.
//
// Input: one byte choosing 1 to 3 volumes, then for each volume but the last its length as
// 4 little-endian bytes, then the volumes' bytes one after another (the last takes the rest).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzWorkDirectory.h"
#include "archive/VolumeName.h"
#include "archive/VornCompress.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace {

// Keeps nothing that is written to it.
class TDiscardStream : public base::TStream {
 public:
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void*, size_t count) override {
    size_ += static_cast<int64_t>(count);
    return count;
  }
  int64_t Seek(int64_t, base::TSeekOrigin) override { return size_; }
  int64_t Size() override { return size_; }
  void SetSize(int64_t size) override { size_ = size; }

 private:
  int64_t size_ = 0;
};

using fuzz::WorkDirectory;

void WriteVolume(int volume, const uint8_t* data, size_t size) {
  base::TFileStream file(archive::VolumeFileName(WorkDirectory() + "/files.1", volume),
                         base::TFileOpenMode::fmCreate);
  file.Write(data, size);
}

uint32_t U32(const uint8_t* data) {
  return uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int volumes = data[0] % 3 + 1;
  size_t position = 1;
  for (int volume = 1; volume <= 3; ++volume) {
    base::DeleteFile(archive::VolumeFileName(WorkDirectory() + "/files.1", volume));
  }
  for (int volume = 1; volume < volumes; ++volume) {
    if (size - position < 4) return 0;
    const size_t length = std::min<size_t>(U32(data + position), size - position - 4);
    position += 4;
    WriteVolume(volume, data + position, length);
    position += length;
  }
  WriteVolume(volumes, data + position, size - position);

  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(WorkDirectory() + "/files.1");
  component.CreateTarget = [](const std::string&) -> std::unique_ptr<base::TStream> {
    return std::make_unique<TDiscardStream>();
  };
  try {
    const int count = component.FileCount();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const archive::TFileHeader& header = component.Headers().FileHeaders(i);
      names.push_back(header.FileName);
      try {
        base::DateTimeToFileTime(header.FileDate);
      } catch (const base::EConvertError&) {
      }
    }
    component.SetFilesToProcess(names);
    component.Extract();
  } catch (const base::Exception&) {
    // Every failure the component reports is one of the system's exceptions; anything else
    // (std::bad_alloc, a stray std::exception) reaches libFuzzer as a finding.
  }
  return 0;
}

#include "engine/SelfExtractTrailer.h"

#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace engine {

archive::TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName) {
  auto unreadable = [&] {
    return base::IEInstall(
        "Could not read the extraction info from the archive file %s when trying to find the correct offset "
        "into "
        "the self extracting file",
        {fileName});
  };
  std::vector<uint8_t> bytes(archive::kSelfExtractTrailerSize);
  try {
    base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    const int64_t size = file.Size();
    if (size < static_cast<int64_t>(archive::kSelfExtractTrailerSize)) throw unreadable();
    file.Seek(size - static_cast<int64_t>(archive::kSelfExtractTrailerSize), base::TSeekOrigin::soBeginning);
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) throw unreadable();
  } catch (const base::EFileStreamError&) {
    throw unreadable();
  }
  return archive::ParseSelfExtractTrailer(bytes);
}

}  // namespace engine

#include "engine/SelfExtractTrailer.h"

#include <vector>

#include "archive/ByteReader.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace engine {

TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName) {
  auto unreadable = [&] {
    return base::IEInstall(
        "Could not read the extraction info from the archive file %s when trying to find the correct offset "
        "into "
        "the self extracting file",
        {fileName});
  };
  std::vector<uint8_t> bytes(kSelfExtractTrailerSize);
  try {
    base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    const int64_t size = file.Size();
    if (size < static_cast<int64_t>(kSelfExtractTrailerSize)) throw unreadable();
    file.Seek(size - static_cast<int64_t>(kSelfExtractTrailerSize), base::TSeekOrigin::soBeginning);
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) throw unreadable();
  } catch (const base::EFileStreamError&) {
    throw unreadable();
  }
  TSelfExtractTrailer trailer;
  archive::TByteReader reader(bytes);
  SelfExtractTrailerFields(trailer, reader);
  return trailer;
}

}  // namespace engine

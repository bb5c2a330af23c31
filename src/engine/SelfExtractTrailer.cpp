/*
 * Finds the trailer of a self-extracting setup by reading the file's tail and parsing the bytes
 * found there.
 */
#include "engine/SelfExtractTrailer.h"

#include "archive/ByteSource.h"
#include "archive/SetupFileTail.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace engine {

TSelfExtractPlace ReadSelfExtractPlace(const std::string& fileName) {
  // Builds the error without throwing it, so that a stream error and a problem reported with the
  // tail give the same message.
  auto unreadable = [&] {
    return base::IEInstall(
        "Could not read the extraction info from the archive file %s when trying to find the correct offset "
        "into "
        "the self extracting file",
        {fileName});
  };
  archive::TSetupFileTail tail;
  try {
    tail = archive::ReadSetupFileTail(archive::TFileByteSource(fileName));
  } catch (const base::EFileStreamError&) {
    throw unreadable();
  }
  // The bytes are parsed only after this check, since a tail with a problem holds no trailer to
  // rely on.
  if (!tail.problem.empty()) throw unreadable();
  return {archive::ParseSelfExtractTrailer(tail.bytes), tail.end};
}

archive::TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName) {
  return ReadSelfExtractPlace(fileName).trailer;
}

}  // namespace engine

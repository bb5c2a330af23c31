/*
 * Builds a self-extracting setup in place by appending archives and a trailer to the loading
 * program. AppendArchive writes at the current position of the shared stream, so the order of the
 * calls decides the layout, and each returned end position gives the next start. Any failure cuts
 * the file back to its first length.
 */
#include "engine/SelfExtractingSetup.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "engine/StreamCopy.h"

namespace engine {

namespace {

// Appends the whole of archivePath to setup; returns the position of its last byte.
int32_t AppendArchive(base::TFileStream& setup, const std::string& setupExe, const std::string& archivePath) {
  auto notLoaded = [&] {
    return base::IEInstall("Cannot create the self-extracting exe because %s could not be loaded onto %s",
                           {archivePath, setupExe});
  };
  try {
    base::TFileStream archive(archivePath, base::TFileOpenMode::fmOpenRead,
                              base::TFileShareMode::fmShareDenyNone);
    const int64_t size = archive.Size();
    // The trailer holds signed 32-bit positions: a setup that outgrows them cannot be described.
    if (setup.Position() + size >= std::numeric_limits<int32_t>::max()) throw notLoaded();
    // A short copy means a full target or an archive that ended early; both count as not loaded.
    if (CopyStreamBytes(archive, setup, size) < size) throw notLoaded();
  } catch (const base::EFileStreamError&) {
    throw notLoaded();
  }
  // The stream stands one past the last byte written. With a loader of 1000 bytes and an archive
  // of 500, the archive starts at 1000 and ends at 1499, and a second one starts at 1500.
  return static_cast<int32_t>(setup.Position() - 1);
}

}  // namespace

archive::TSelfExtractTrailer MakeSelfExtracting(const std::string& setupExe, const std::string& setupArchive,
                                                const std::string& filesArchive) {
  base::TFileStream setup(setupExe, base::TFileOpenMode::fmOpenReadWrite,
                          base::TFileShareMode::fmShareDenyNone);
  // Seeking to the end yields the loader's length and also sets the place where the first archive
  // is appended.
  const int64_t loaderSize = setup.Seek(0, base::TSeekOrigin::soEnd);
  try {
    const auto setupStart = static_cast<int32_t>(loaderSize);
    const int32_t setupEnd = AppendArchive(setup, setupExe, setupArchive);
    // Both positions stay 0 when there is no files archive, and the trailer is written with them.
    int32_t filesStart = 0;
    int32_t filesEnd = 0;
    if (base::FileExists(filesArchive)) {
      filesStart = setupEnd + 1;
      filesEnd = AppendArchive(setup, setupExe, filesArchive);
    }
    const archive::TSelfExtractTrailer trailer =
        archive::MakeSelfExtractTrailer(setupStart, setupEnd, filesStart, filesEnd);
    const std::vector<uint8_t> bytes = archive::SelfExtractTrailerBytes(trailer);
    if (setup.Write(bytes.data(), bytes.size()) < bytes.size()) {
      throw base::IEInstall(
          "Cannot create the self-extracting exe because the extraction info could not be "
          "written onto %s",
          {setupExe});
    }
    return trailer;
  } catch (...) {
    try {
      setup.SetSize(loaderSize);
    } catch (const base::EFileStreamError&) {
      // The error that stopped the build is the one to report.
    }
    // Rethrows the error that led here, not one from the cutting back, which was caught and ended
    // above.
    throw;
  }
}

}  // namespace engine

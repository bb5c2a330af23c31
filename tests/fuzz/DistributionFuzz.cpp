// libFuzzer target: the formats a distribution carries besides its archives. The input is read as
// a self-extracting setup (its last 56 bytes as the trailer, and its tail as a possibly signed PE
// image with a certificate table), as a "filelist.lst" and as the manifest of archives.
// A trailer the check trusts must describe ranges inside the input, in order; a file list that
// is read must write back to the bytes it was read from. Anything else (a crash, a leak, an
// exception) is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive/ArchiveManifest.h"
#include "archive/RemoteFileList.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/SetupFileTail.h"
#include "base/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void CheckTrailer(std::span<const uint8_t> input) {
  if (input.size() < archive::kSelfExtractTrailerSize) return;
  const auto bytes = input.last(archive::kSelfExtractTrailerSize);
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(bytes);
  if (archive::SelfExtractTrailerBytes(trailer) != std::vector<uint8_t>(bytes.begin(), bytes.end()))
    std::abort();
  const auto size = static_cast<int64_t>(input.size());
  if (!archive::SelfExtractTrailerProblem(trailer, size).empty()) return;
  const int64_t trailerStart = size - static_cast<int64_t>(archive::kSelfExtractTrailerSize);
  if (trailer.setupStart <= 0 || trailer.setupEnd < trailer.setupStart || trailer.setupEnd >= trailerStart) {
    std::abort();
  }
  if (trailer.filesStart == 0 && trailer.filesEnd == 0) return;
  if (trailer.filesStart <= trailer.setupEnd || trailer.filesEnd < trailer.filesStart ||
      trailer.filesEnd >= trailerStart) {
    std::abort();
  }
}

// The end of a setup's own data lies inside the input, with a whole trailer before it, whenever
// the input is trusted; an untrusted certificate table is named as the fault.
void CheckTail(std::span<const uint8_t> input) {
  const archive::TSetupFileTail tail = archive::ReadSetupFileTail(archive::TMemoryByteSource(input));
  if (tail.certificateTableFault && tail.problem.empty()) std::abort();
  if ((tail.fault == archive::TSetupFileTailFault::none) != tail.problem.empty()) std::abort();
  if (!tail.problem.empty()) return;
  if (tail.end < static_cast<int64_t>(archive::kSelfExtractTrailerSize) ||
      tail.end > static_cast<int64_t>(input.size()) ||
      !std::equal(
          tail.bytes.begin(), tail.bytes.end(),
          input.begin() + static_cast<std::ptrdiff_t>(tail.end - static_cast<int64_t>(tail.bytes.size())))) {
    std::abort();
  }
}

void CheckFileList(std::span<const uint8_t> input) {
  const auto records = archive::ParseRemoteFileList(input);
  if (!records) return;
  for (const archive::TRemoteFileRecord& record : *records) {
    // The texts convert whatever bytes the fields hold.
    static_cast<void>(record.Name());
    static_cast<void>(record.Version());
  }
  const std::vector<uint8_t> written = archive::RemoteFileListBytes(*records);
  if (written.size() > input.size() || !std::equal(written.begin(), written.end(), input.begin()))
    std::abort();
}

// A manifest of archives is either refused with EVornCompress or read whole, and writes back to
// the very bytes it was read from; its look-ups take any name.
void CheckManifest(std::span<const uint8_t> input) {
  archive::TArchiveManifest manifest;
  try {
    manifest = archive::ParseArchiveManifest(input);
  } catch (const base::EVornCompress&) {
    return;
  }
  if (archive::ArchiveManifestBytes(manifest) != std::vector<uint8_t>(input.begin(), input.end()))
    std::abort();
  for (const archive::TManifestEntry& entry : manifest.entries) {
    const auto found = manifest.Matching(entry.name);
    if (found.size() != 1 || found.front() != &entry) std::abort();
    if (manifest.WithContent(entry.size, entry.digest) == nullptr) std::abort();
  }
  for (const archive::TManifestEntry& member : manifest.members) {
    if (manifest.Member(member.name) != &member) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  CheckTrailer(input);
  CheckTail(input);
  CheckFileList(input);
  CheckManifest(input);
  return 0;
}

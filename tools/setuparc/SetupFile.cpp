#include "SetupFile.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "archive/ByteSource.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/SetupFileTail.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace setuparc {

namespace {

// The trailer at the end of fileName's own data (before its certificate table when it is signed)
// and that end, or nullopt when the file cannot be read or carries no self-extracting signature
// there. A signed file whose certificate table does not end it raises, naming it.
std::optional<std::pair<archive::TSelfExtractTrailer, int64_t>> ReadTrailer(const std::string& fileName) {
  archive::TSetupFileTail tail;
  try {
    tail = archive::ReadSetupFileTail(archive::TFileByteSource(fileName));
  } catch (const base::EFileStreamError&) {
    // The archive component reports a file it cannot open in its own words.
    return std::nullopt;
  }
  if (tail.certificateTableFault) {
    throw std::runtime_error(fileName + " is a damaged self-extracting setup: " + tail.problem);
  }
  if (!tail.problem.empty()) return std::nullopt;
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(tail.bytes);
  if (trailer.signature != archive::SelfExtractSignature()) return std::nullopt;
  return std::make_pair(trailer, tail.end);
}

}  // namespace

std::vector<TArchiveTarget> ArchiveTargets(const TArguments& arguments) {
  const std::string& file = arguments.Positional().at(0);
  const auto offset =
      static_cast<int32_t>(arguments.Number("--offset", 0, 0, std::numeric_limits<int32_t>::max()));
  const auto found = arguments.Value("--offset", "").empty() ? ReadTrailer(file) : std::nullopt;
  if (!found) return {TArchiveTarget{"", file, offset, 0}};
  const auto& [trailer, dataEnd] = *found;
  const std::string problem = archive::SelfExtractTrailerProblem(trailer, dataEnd);
  if (!problem.empty()) throw std::runtime_error(file + " is a damaged self-extracting setup: " + problem);
  std::vector<TArchiveTarget> targets = {{"setup.1", file, trailer.setupStart, trailer.setupEnd}};
  if (trailer.filesStart != 0) targets.push_back({"files.1", file, trailer.filesStart, trailer.filesEnd});
  return targets;
}

void OpenTarget(archive::TVornCompress& component, const TArchiveTarget& target) {
  component.SetCompressedFile(target.file);
  component.SetOffset(target.offset);
}

}  // namespace setuparc

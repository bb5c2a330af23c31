#include "SetupFile.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "archive/SelfExtractTrailer.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace setuparc {

namespace {

// The trailer at the end of fileName and the file's size, or nullopt when the file cannot be
// read or does not end with the self-extracting signature.
std::optional<std::pair<archive::TSelfExtractTrailer, int64_t>> ReadTrailer(const std::string& fileName) {
  try {
    base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    const int64_t size = file.Size();
    const auto trailerSize = static_cast<int64_t>(archive::kSelfExtractTrailerSize);
    if (size < trailerSize) return std::nullopt;
    std::vector<uint8_t> bytes(archive::kSelfExtractTrailerSize);
    file.Seek(size - trailerSize, base::TSeekOrigin::soBeginning);
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(bytes);
    if (trailer.signature != archive::SelfExtractSignature()) return std::nullopt;
    return std::make_pair(trailer, size);
  } catch (const base::EFileStreamError&) {
    // The archive component reports a file it cannot open in its own words.
    return std::nullopt;
  }
}

}  // namespace

std::vector<TArchiveTarget> ArchiveTargets(const TArguments& arguments) {
  const std::string& file = arguments.Positional().at(0);
  const auto offset =
      static_cast<int32_t>(arguments.Number("--offset", 0, 0, std::numeric_limits<int32_t>::max()));
  const auto found = arguments.Value("--offset", "").empty() ? ReadTrailer(file) : std::nullopt;
  if (!found) return {TArchiveTarget{"", file, offset, 0}};
  const auto& [trailer, size] = *found;
  const std::string problem = archive::SelfExtractTrailerProblem(trailer, size);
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

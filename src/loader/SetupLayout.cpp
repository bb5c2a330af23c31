#include "loader/SetupLayout.h"

#include <array>

#include "archive/SelfExtractTrailer.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "loader/LoaderErrors.h"
#include "loader/LoaderTexts.h"

namespace loader {

namespace {

constexpr const char* kSetupArchiveName = "setup.1";

[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader(LoaderText(TLoaderText::setupDamaged, {setupFile, reason}));
}

// In the user's language; the archive's own wording, which the installer and the tools show, is
// English.
std::string TrailerProblem(archive::TSelfExtractTrailerFault fault) {
  switch (fault) {
    case archive::TSelfExtractTrailerFault::noSignature:
      return LoaderText(TLoaderText::noSignature);
    case archive::TSelfExtractTrailerFault::setupOutside:
      return LoaderText(TLoaderText::setupArchiveOutside);
    case archive::TSelfExtractTrailerFault::filesOutside:
      return LoaderText(TLoaderText::filesArchiveOutside);
    case archive::TSelfExtractTrailerFault::none:
      break;
  }
  return "";
}

// A loading program without a trailer, as a floppy set carries it, finds the installer's archive
// beside itself.
TSetupLayout BesideSetupFile(const std::string& setupFile, const std::string& problem) {
  TSetupLayout layout;
  layout.archiveFile = base::JoinPath(base::ExtractFileDir(setupFile), kSetupArchiveName);
  if (!base::FileExists(layout.archiveFile)) {
    Damaged(setupFile, LoaderText(TLoaderText::noArchiveBeside, {problem, layout.archiveFile}));
  }
  try {
    base::TFileStream archive(layout.archiveFile, base::TFileOpenMode::fmOpenRead);
    layout.end = archive.Size();
  } catch (const base::EFileStreamError& error) {
    throw ELoader(LoaderText(TLoaderText::archiveFileUnreadable, {layout.archiveFile, error.Message()}));
  }
  return layout;
}

}  // namespace

TSetupLayout FindSetupArchive(const std::string& setupFile) {
  int64_t size = 0;
  std::array<uint8_t, archive::kSelfExtractTrailerSize> bytes{};
  try {
    base::TFileStream file(setupFile, base::TFileOpenMode::fmOpenRead);
    size = file.Size();
    if (size < static_cast<int64_t>(bytes.size())) Damaged(setupFile, LoaderText(TLoaderText::tooShort));
    file.SetPosition(size - static_cast<int64_t>(bytes.size()));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
      Damaged(setupFile, LoaderText(TLoaderText::endUnreadable));
  } catch (const base::EFileStreamError& error) {
    throw ELoader(LoaderText(TLoaderText::setupUnreadable, {setupFile, error.Message()}));
  }
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(bytes);
  const archive::TSelfExtractTrailerFault fault = archive::SelfExtractTrailerFault(trailer, size);
  if (fault == archive::TSelfExtractTrailerFault::noSignature) {
    return BesideSetupFile(setupFile, TrailerProblem(fault));
  }
  if (fault != archive::TSelfExtractTrailerFault::none) Damaged(setupFile, TrailerProblem(fault));
  TSetupLayout layout;
  layout.archiveFile = setupFile;
  layout.start = trailer.setupStart;
  layout.end = int64_t{trailer.setupEnd} + 1;
  layout.selfExtracting = true;
  return layout;
}

}  // namespace loader

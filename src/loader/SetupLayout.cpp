#include "loader/SetupLayout.h"

#include <array>

#include "archive/SelfExtractTrailer.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "loader/LoaderErrors.h"

namespace loader {

namespace {

constexpr const char* kSetupArchiveName = "setup.1";

[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader("The setup file " + setupFile + " is damaged or incomplete: " + reason +
                ". Please copy or download it again.");
}

// A loading program without a trailer, as a floppy set carries it, finds the installer's archive
// beside itself.
TSetupLayout BesideSetupFile(const std::string& setupFile, const std::string& problem) {
  TSetupLayout layout;
  layout.archiveFile = base::JoinPath(base::ExtractFileDir(setupFile), kSetupArchiveName);
  if (!base::FileExists(layout.archiveFile)) {
    Damaged(setupFile, problem + " and no " + layout.archiveFile + " lies beside it");
  }
  try {
    base::TFileStream archive(layout.archiveFile, base::TFileOpenMode::fmOpenRead);
    layout.end = archive.Size();
  } catch (const base::EFileStreamError& error) {
    throw ELoader("The installer's archive " + layout.archiveFile + " cannot be read: " + error.Message());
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
    if (size < static_cast<int64_t>(bytes.size()))
      Damaged(setupFile, "it is too short to hold the installer");
    file.SetPosition(size - static_cast<int64_t>(bytes.size()));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) Damaged(setupFile, "its end cannot be read");
  } catch (const base::EFileStreamError& error) {
    throw ELoader("The setup file " + setupFile + " cannot be read: " + error.Message());
  }
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(bytes);
  const std::string problem = archive::SelfExtractTrailerProblem(trailer, size);
  if (trailer.signature != archive::SelfExtractSignature()) return BesideSetupFile(setupFile, problem);
  if (!problem.empty()) Damaged(setupFile, problem);
  TSetupLayout layout;
  layout.archiveFile = setupFile;
  layout.start = trailer.setupStart;
  layout.end = int64_t{trailer.setupEnd} + 1;
  layout.selfExtracting = true;
  return layout;
}

}  // namespace loader

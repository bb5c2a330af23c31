#include "loader/SetupLayout.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "archive/ByteSource.h"
#include "archive/FloppyLoaderTrailer.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/SetupFileTail.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "loader/LoaderErrors.h"
#include "platform/Sha256.h"
#include "platform/Win32Error.h"

namespace loader {

namespace {

constexpr const char* kSetupArchiveName = "setup.1";

[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader("The setup file " + setupFile + " is damaged or incomplete: " + reason +
                ". Please copy or download it again.");
}

// The loading program on disk 1 of a floppy set carries a trailer of its own that names the
// "setup.1" the transfer wrote beside it; only that very file is taken, never one that someone
// has put beside a downloaded setup.exe.
TSetupLayout BesideFloppyLoader(const std::string& setupFile, const archive::TFloppyLoaderTrailer& trailer) {
  TSetupLayout layout;
  layout.archiveFile = base::JoinPath(base::ExtractFileDir(setupFile), kSetupArchiveName);
  if (!base::FileExists(layout.archiveFile)) Damaged(setupFile, layout.archiveFile + " beside it is missing");
  platform::TSha256Digest digest{};
  try {
    platform::TSha256 hash;
    base::TFileStream archive(layout.archiveFile, base::TFileOpenMode::fmOpenRead);
    layout.end = archive.Size();
    std::vector<uint8_t> buffer(64 * 1024);
    for (size_t read = 0; (read = archive.Read(buffer.data(), buffer.size())) > 0;)
      hash.Add(std::span<const uint8_t>(buffer.data(), read));
    digest = hash.Finish();
  } catch (const base::EFileStreamError& error) {
    throw ELoader("The installer's archive " + layout.archiveFile + " cannot be read: " + error.Message());
  } catch (const platform::EWin32Error& error) {
    // The system's SHA-256 failed (or this Windows has none): the archive cannot be told from a
    // planted one, so it is not taken.
    throw ELoader("The installer's archive " + layout.archiveFile + " cannot be checked: " + error.Message());
  }
  if (layout.end != trailer.setupSize || digest != trailer.setupDigest)
    Damaged(setupFile, layout.archiveFile + " beside it is not the one written with it");
  return layout;
}

}  // namespace

TSetupLayout FindSetupArchive(const std::string& setupFile) {
  archive::TSetupFileTail tail;
  try {
    tail = archive::ReadSetupFileTail(archive::TFileByteSource(setupFile));
  } catch (const base::EFileStreamError& error) {
    throw ELoader("The setup file " + setupFile + " cannot be read: " + error.Message());
  }
  if (!tail.problem.empty()) Damaged(setupFile, tail.problem);
  const std::array<uint8_t, 16> floppySignature = archive::FloppyLoaderSignature();
  if (std::equal(floppySignature.begin(), floppySignature.end(), tail.bytes.begin()))
    return BesideFloppyLoader(setupFile, archive::ParseFloppyLoaderTrailer(tail.bytes));
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(tail.bytes);
  const std::string problem = archive::SelfExtractTrailerProblem(trailer, tail.end);
  if (!problem.empty()) Damaged(setupFile, problem);
  TSetupLayout layout;
  layout.archiveFile = setupFile;
  layout.start = trailer.setupStart;
  layout.end = int64_t{trailer.setupEnd} + 1;
  layout.selfExtracting = true;
  return layout;
}

}  // namespace loader

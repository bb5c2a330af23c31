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
#include "loader/LoaderTexts.h"
#include "platform/Sha256.h"
#include "platform/Win32Error.h"

namespace loader {

namespace {

constexpr const char* kSetupArchiveName = "setup.1";

[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader(LoaderText(TLoaderText::setupDamaged, {setupFile, reason}));
}

// In the user's language; the archive's own wording, which the installer and the tools show, is
// English.
std::string TailProblem(archive::TSetupFileTailFault fault) {
  switch (fault) {
    case archive::TSetupFileTailFault::tooShort:
      return LoaderText(TLoaderText::tooShort);
    case archive::TSetupFileTailFault::endUnreadable:
      return LoaderText(TLoaderText::endUnreadable);
    case archive::TSetupFileTailFault::certificateTableOutside:
      return LoaderText(TLoaderText::certificateTableOutside);
    case archive::TSetupFileTailFault::dataAfterCertificateTable:
      return LoaderText(TLoaderText::dataAfterCertificateTable);
    case archive::TSetupFileTailFault::none:
      break;
  }
  return "";
}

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

// The loading program on disk 1 of a floppy set carries a trailer of its own that names the
// "setup.1" the transfer wrote beside it; only that very file is taken, never one that someone
// has put beside a downloaded setup.exe.
TSetupLayout BesideFloppyLoader(const std::string& setupFile, const archive::TFloppyLoaderTrailer& trailer) {
  TSetupLayout layout;
  layout.archiveFile = base::JoinPath(base::ExtractFileDir(setupFile), kSetupArchiveName);
  if (!base::FileExists(layout.archiveFile))
    Damaged(setupFile, LoaderText(TLoaderText::archiveBesideMissing, {layout.archiveFile}));
  platform::TSha256Digest digest{};
  try {
    platform::TSha256 hash;
    // Held open and shut to writers (and to deletion and renaming) until it is unpacked.
    layout.checkedArchive = std::make_shared<base::TFileStream>(
        layout.archiveFile, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
    base::TFileStream& archive = *layout.checkedArchive;
    layout.end = archive.Size();
    std::vector<uint8_t> buffer(64 * 1024);
    for (size_t read = 0; (read = archive.Read(buffer.data(), buffer.size())) > 0;)
      hash.Add(std::span<const uint8_t>(buffer.data(), read));
    digest = hash.Finish();
  } catch (const base::EFileStreamError& error) {
    throw ELoader(LoaderText(TLoaderText::archiveFileUnreadable, {layout.archiveFile, error.Message()}));
  } catch (const platform::EWin32Error& error) {
    // The system's SHA-256 failed (or this Windows has none): the archive cannot be told from a
    // planted one, so it is not taken.
    throw ELoader(LoaderText(TLoaderText::archiveFileUnchecked, {layout.archiveFile, error.Message()}));
  }
  if (layout.end != trailer.setupSize || digest != trailer.setupDigest)
    Damaged(setupFile, LoaderText(TLoaderText::archiveBesideForeign, {layout.archiveFile}));
  return layout;
}

}  // namespace

TSetupLayout FindSetupArchive(const std::string& setupFile) {
  archive::TSetupFileTail tail;
  try {
    tail = archive::ReadSetupFileTail(archive::TFileByteSource(setupFile));
  } catch (const base::EFileStreamError& error) {
    throw ELoader(LoaderText(TLoaderText::setupUnreadable, {setupFile, error.Message()}));
  }
  if (tail.fault != archive::TSetupFileTailFault::none) Damaged(setupFile, TailProblem(tail.fault));
  const std::array<uint8_t, 16> floppySignature = archive::FloppyLoaderSignature();
  if (std::equal(floppySignature.begin(), floppySignature.end(), tail.bytes.begin()))
    return BesideFloppyLoader(setupFile, archive::ParseFloppyLoaderTrailer(tail.bytes));
  const archive::TSelfExtractTrailer trailer = archive::ParseSelfExtractTrailer(tail.bytes);
  const archive::TSelfExtractTrailerFault fault = archive::SelfExtractTrailerFault(trailer, tail.end);
  if (fault != archive::TSelfExtractTrailerFault::none) Damaged(setupFile, TrailerProblem(fault));
  TSetupLayout layout;
  layout.archiveFile = setupFile;
  layout.start = trailer.setupStart;
  layout.end = int64_t{trailer.setupEnd} + 1;
  layout.selfExtracting = true;
  return layout;
}

}  // namespace loader

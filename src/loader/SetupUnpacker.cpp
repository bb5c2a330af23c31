/*
 * Unpacks the installer's archive into a directory and returns the file names in archive order.
 * UnpackSetupArchive loads the archive's headers, has CheckDirectory judge every member before the
 * first file is created, and then lets UnpackMember inflate them one after another. They share one
 * input stream, which each member positions for itself, and one running byte count for the
 * progress. Damage found on the way is raised as ELoader; files already written stay, and removing
 * them is left to the owner of the directory.
 */
#include "loader/SetupUnpacker.h"

#include <algorithm>
#include <memory>

#include "archive/FileHeaders.h"
#include "archive/FileStats.h"
#include "archive/MemberInflation.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "loader/LoaderErrors.h"
#include "loader/LoaderTexts.h"

namespace loader {

namespace {

// Names the file the user started, also when the archive is the setup.1 beside it.
[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader(LoaderText(TLoaderText::setupDamaged, {setupFile, reason}));
}

// Blames the target directory, so the user is not told to fetch the setup file again.
[[noreturn]] void CannotWrite(const std::string& directory, const std::string& reason) {
  throw ELoader(LoaderText(TLoaderText::cannotUnpackInto, {directory, reason}));
}

// The installer's archive is only part of the setup file, and the trailer is the authority on
// which part: every member's data must lie inside it.
void CheckDirectory(const std::string& setupFile, const TSetupLayout& layout,
                    const archive::TFileHeaders& headers) {
  // RunLoader starts the first name returned, so an empty archive must not get through.
  if (headers.Count() == 0) Damaged(setupFile, LoaderText(TLoaderText::archiveHoldsNoFiles));
  // The installer's archive is never spread over volumes: a directory that says so is corrupt,
  // and following it would read other files of the setup's directory.
  if (headers.Spanned()) Damaged(setupFile, LoaderText(TLoaderText::archiveClaimsVolumeSet));
  for (int i = 0; i < headers.Count(); ++i) {
    const archive::TFileHeader& header = headers.FileHeaders(i);
    const int64_t first = layout.start + header.DataStart;
    const int64_t last = layout.start + int64_t{header.DataEnd};
    // DataEnd is the last byte itself, while layout.end is one past the last. With start 1000 and
    // end 5000, a member from 0 to 3999 ends at 4999 and passes; a DataEnd of 4000 gives 5000 and
    // is refused. A member without data has DataEnd one below DataStart, which last < first - 1
    // still lets through.
    if (header.FirstVolume != 0 || header.LastVolume != 0 || header.DataStart < 0 || last < first - 1 ||
        last >= layout.end || header.FileSize < 0) {
      Damaged(setupFile, LoaderText(TLoaderText::memberOutside, {header.FileName}));
    }
  }
}

// Inflates one member, whose range CheckDirectory has checked, into the file name in directory.
void UnpackMember(const std::string& setupFile, base::TFileStream& setup, const TSetupLayout& layout,
                  const archive::TFileHeader& header, const std::string& directory, const std::string& name,
                  const std::function<void(size_t)>& progress) {
  const std::string target = base::JoinPath(directory, name);
  std::unique_ptr<base::TFileStream> file;
  try {
    // New files only: a damaged archive naming a member twice must not write one over the other.
    file = std::make_unique<base::TFileStream>(target, base::TFileOpenMode::fmCreateNew);
  } catch (const base::EFileStreamError& error) {
    CannotWrite(directory, error.Message());
  }
  // Needed for each member: the stream stands wherever the headers or the previous member left it.
  setup.SetPosition(layout.start + header.DataStart);
  // Both ends are inclusive, hence the + 1: 100 to 149 is 50 bytes, and a member without data
  // gives 0.
  int64_t remaining = int64_t{header.DataEnd} - header.DataStart + 1;
  archive::TInflationIo io;
  io.read = [&setup, &remaining](uint8_t* buffer, size_t capacity) -> size_t {
    // Caps each read at the member's own data, so inflation cannot run on into the bytes that
    // follow. With 40000 bytes left and a buffer of 32768, the reads ask for 32768, then 7232,
    // then return 0 as at the end of a file.
    const auto wanted = static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(capacity)));
    const size_t read = wanted > 0 ? setup.Read(buffer, wanted) : 0;
    remaining -= static_cast<int64_t>(read);
    return read;
  };
  io.write = [&file, &directory](const uint8_t* data, size_t count) {
    // A short write counts as a full disk. The ELoader raised here passes through InflateMember to
    // the handlers below.
    if (file->Write(data, count) < count) CannotWrite(directory, LoaderText(TLoaderText::diskFull));
  };
  io.progress = progress;
  int64_t produced = 0;
  try {
    produced = archive::InflateMember(header.FileName, header.FileSize, io);
  } catch (const ELoader&) {
    // ELoader is itself a base::Exception; without this handler, placed first, the full disk
    // reported by io.write would be reworded as a damaged setup file.
    throw;
  } catch (const base::Exception& error) {
    // zlib's failures carry no more than "error".
    const std::string reason =
        error.Message() == "error" ? LoaderText(TLoaderText::dataCorrupt) : error.Message();
    Damaged(setupFile, LoaderText(TLoaderText::archiveNotUnpacked, {reason}));
  }
  // A return without an exception is not enough: the size must match the header too, or a
  // truncated installer could be started.
  if (produced != header.FileSize) {
    Damaged(setupFile, LoaderText(TLoaderText::archiveNotUnpacked,
                                  {LoaderText(TLoaderText::memberEndsEarly, {header.FileName})}));
  }
  try {
    // Comes after the last write, since writing would renew the time.
    file->SetLastWriteTime(base::DateTimeToFileTime(header.FileDate));
  } catch (const base::Exception& error) {
    CannotWrite(directory, error.Message());
  }
}

}  // namespace

std::vector<std::string> UnpackSetupArchive(const std::string& setupFile, const TSetupLayout& layout,
                                            const std::string& directory, const TUnpackProgress& progress) {
  // For a floppy set this is the stream whose digest was checked. It is used as it is, because
  // opening the file again by name would lose the tie to that check.
  std::shared_ptr<base::TFileStream> setup = layout.checkedArchive;
  archive::TFileHeaders headers;
  try {
    if (!setup) {
      setup = std::make_shared<base::TFileStream>(layout.archiveFile, base::TFileOpenMode::fmOpenRead,
                                                  base::TFileShareMode::fmShareDenyNone);
    }
    // Offsets in the headers count from the archive's start, not the file's, which is why
    // layout.start is added wherever they are used.
    headers.LoadFromStream(*setup, layout.start);
  } catch (const base::Exception& error) {
    Damaged(setupFile, LoaderText(TLoaderText::archiveUnreadable, {error.Message()}));
  }
  CheckDirectory(setupFile, layout, headers);

  // Progress is measured over all members together, in unpacked bytes: with members of 300 and 100
  // bytes, finishing the first makes 300 of 400. The sum relies on CheckDirectory having refused
  // negative sizes.
  int64_t total = 0;
  for (int i = 0; i < headers.Count(); ++i) total += headers.FileHeaders(i).FileSize;
  int64_t done = 0;
  std::vector<std::string> names;
  for (int i = 0; i < headers.Count(); ++i) {
    const archive::TFileHeader& header = headers.FileHeaders(i);
    // Directories in the stored name are dropped, so files land directly in directory. Two members
    // that differ only in their directories therefore collide, and the second fails in
    // UnpackMember.
    const std::string name = base::ExtractFileName(header.FileName);
    // Captures by reference, so done carries on from one member to the next; the lambda must not
    // outlive this pass of the loop.
    const auto report = [&](size_t block) {
      done += static_cast<int64_t>(block);
      if (progress) progress(name, archive::Percentage(done, total));
    };
    UnpackMember(setupFile, *setup, layout, header, directory, name, report);
    // Reports once more after each member, so that one for which no block was reported still
    // reaches the caller.
    if (progress) progress(name, archive::Percentage(done, total));
    // Keeps the archive's order, on which the caller's choice of the first file as the installer
    // depends.
    names.push_back(name);
  }
  return names;
}

}  // namespace loader

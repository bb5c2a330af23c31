/*
 * Adds files to an archive, each member as a header followed by its deflated bytes at the end of
 * the stream. Compress and CompressEach both lead to AddMembers, which opens or creates the
 * archive and takes the deflated members in order from TMemberDeflation. AddFile replays a
 * member's recorded progress as events, then writes it. The members share stats_, dest_ and
 * destSize_, so they are written one after another.
 */
#include <exception>
#include <string>
#include <vector>

#include "archive/MemberDeflation.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "base/MessageLoopHook.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace archive {

namespace {

constexpr size_t kBufferSize = 65'536;

}  // namespace

// One ID is repeated for each file: with three files and ID 7, all three headers carry 7, while
// uniqueIDIndex_[7] ends up at the last of them.
void TVornCompress::Compress(TlzhCommand mode, int32_t uniqueID) {
  AddMembers(mode, std::vector<int32_t>(static_cast<size_t>(filesToProcess_.Count()), uniqueID), false);
}

void TVornCompress::CompressEach(const std::vector<int32_t>& uniqueIDs) {
  // Checked outside RunOperation and before the archive is opened, so a wrong count changes
  // neither the file nor Abort.
  if (uniqueIDs.size() != static_cast<size_t>(filesToProcess_.Count())) {
    throw base::EVornCompress("CompressEach was given %d unique identifiers for %d files",
                              {static_cast<int>(uniqueIDs.size()), filesToProcess_.Count()});
  }
  // As many calls as files: none leaves the archive as it is.
  if (uniqueIDs.empty()) {
    filesToProcess_.Clear();
    return;
  }
  AddMembers(TlzhCommand::lzcOnlyAdd, uniqueIDs, true);
}

void TVornCompress::AddMembers(TlzhCommand mode, const std::vector<int32_t>& uniqueIDs, bool each) {
  abort_ = false;
  lastOperation_ = TOperation::adding;
  headers_.SetSpanned(false);
  offset_ = 0;
  RunOperation(true, [&] {
    std::unique_ptr<base::TStream> archive;
    // Runs on success and failure alike, inside the operation's body, so the streams are closed
    // before RunOperation calls OnAborted.
    const auto finish = [&] {
      CloseStreams();
      archive.reset();
      // The directory in memory no longer matches what a reader would find; it is read anew.
      headersLoaded_ = false;
      filesToProcess_.Clear();
    };
    try {
      base::ForceDirectories(base::ExtractFilePath(compressedFile_));
      const bool append = mode == TlzhCommand::lzcOnlyAdd && base::FileExists(compressedFile_);
      if (append) {
        try {
          archive =
              std::make_unique<base::TFileStream>(compressedFile_, base::TFileOpenMode::fmOpenReadWrite);
        } catch (const base::EFileStreamError&) {
          throw base::EVornCompress("Cannot create the file %s", {compressedFile_});
        }
      } else {
        archive = NewTarget(compressedFile_);
      }
      if (append) headers_.LoadFromStream(*archive, 0);
      const auto idle = [this] {
        CheckAbort();
        messagePacing_.ProcessMessages();
      };
      if (each) {
        AddEachMember(*archive, append, uniqueIDs, idle);
      } else {
        headers_.AddFiles(filesToProcess_.Items(), append);
        // added, sources and uniqueIDs run in step. With entries 0 to 4 loaded and 5 and 6 new,
        // added holds 5 and 6.
        std::vector<int> added;
        std::vector<std::string> sources;
        for (int i = 0; i < headers_.Count(); ++i) {
          if (headers_.FileHeaders(i).LoadedFromArchive) continue;
          added.push_back(i);
          sources.push_back(headers_.FileHeaders(i).SourcePath);
        }
        headers_.SaveToStream(*archive);
        headers_.ComputeTotals(stats_);
        stats_.TotalCompressedSize = 0;
        TMemberDeflation deflation(std::move(sources), ZlibLevel(compressionLevel_), compressThreads_);
        for (size_t k = 0; k < added.size(); ++k) {
          archive->Seek(0, base::TSeekOrigin::soEnd);
          AddFile(added[k], *archive, uniqueIDs[k], deflation.Take(k, idle));
        }
      }
    } catch (...) {
      finish();
      throw;
    }
    finish();
  });
}

void TVornCompress::AddEachMember(base::TStream& archive, bool append, const std::vector<int32_t>& uniqueIDs,
                                  const std::function<void()>& idle) {
  // Each entry is made when its member's turn comes, as a call of its own would make it: the
  // writer reads a source's date, size and version while the helpers deflate the members after
  // it, and a source that cannot be read ends the operation after the members before it.
  const std::vector<std::string> lines = filesToProcess_.Items();
  std::vector<std::string> sources;
  for (const std::string& line : lines) sources.push_back(SourcePathOfLine(line));
  // Entries left from an earlier directory would otherwise be saved along with the new ones.
  if (!append) headers_.Clear();
  TMemberDeflation deflation(std::move(sources), ZlibLevel(compressionLevel_), compressThreads_);
  for (size_t k = 0; k < lines.size(); ++k) {
    // Each entry is a batch of its own.
    headers_.AddFile(lines[k], 1);
    // With 5 members in the archive, the second file added gets index 6, and the preamble then
    // covers 7 entries.
    const int index = headers_.Count() - 1;
    // What a call adding this member alone declares and reports: the entries before it and this
    // one, with the totals of those.
    headers_.SavePreamble(archive, index + 1);
    headers_.ComputeTotals(stats_, index + 1);
    stats_.TotalCompressedSize = 0;
    archive.Seek(0, base::TSeekOrigin::soEnd);
    AddFile(index, archive, uniqueIDs[k], deflation.Take(k, idle));
  }
}

// Writes the header twice, because its positions and sizes are known only once the data is in
// place. For a header at 1000 that takes 80 bytes, with 500 bytes of data, ArchivePosition is
// given 1080 for DataStart, 1579 for DataEnd (the last byte, inclusive) and 1580 for NextHeader.
void TVornCompress::AddFile(int index, base::TStream& archive, int32_t uniqueID, TDeflatedMember member) {
  TFileHeader& header = headers_.FileHeaders(index);
  currentHeader_ = &header;
  // Recorded before anything can throw, so that CloseStreams deletes the file on each way out.
  tempFileName_ = member.tempFile;
  // A source that was not opened fails before OnBeforeAdding; a later error is left to
  // ReportDeflation, which raises it after that event.
  if (member.error && !member.opened) std::rethrow_exception(member.error);
  if (!member.error && tempFileName_.empty()) {
    dest_ = std::make_unique<base::TMemoryStream>(std::move(member.bytes));
  } else if (!member.error) {
    try {
      dest_ = std::make_unique<base::TFileStream>(tempFileName_, base::TFileOpenMode::fmOpenRead);
    } catch (const base::EFileStreamError&) {
      throw base::EVornCompress("Cannot open the file %s", {tempFileName_});
    }
  }
  // Has to precede the copy, since it sets destSize_, which CopyToArchive checks against. An abort
  // raised here comes before the member's header is written.
  ReportDeflation(header, member);

  dest_->SetPosition(0);
  const int64_t headerPosition = archive.Position();
  header.WriteToStream(archive);
  header.DataStart = ArchivePosition(archive.Position(), compressedFile_);
  CopyToArchive(archive);
  stats_.TotalCompressedSize += destSize_;
  const int64_t end = archive.Position();
  header.DataEnd = ArchivePosition(end - 1, compressedFile_);
  header.NextHeader = ArchivePosition(end, compressedFile_);
  header.CompressedSize = static_cast<int32_t>(stats_.CompressedSize);
  header.UniqueID = uniqueID;
  if (uniqueID >= 0 && uniqueID < kUniqueIDCount) {
    uniqueIDIndex_[static_cast<size_t>(uniqueID)] = index;
  }
  // The second write must take as many bytes as the first; a longer one would overwrite the start
  // of the data.
  archive.SetPosition(headerPosition);
  header.WriteToStream(archive);
  archive.SetPosition(end);

  stats_.Header = header;  // with its final positions and sizes
  if (OnAfterAdding) OnAfterAdding(*this, stats_);
  CloseStreams();
}

// A short write and a stream error end alike, with copied below destSize_. For 100,000 bytes the
// reads give 65,536 and 34,464; if only 20,000 of the second are written, copied is 85,536 and
// DoFullDisk is called.
void TVornCompress::CopyToArchive(base::TStream& archive) {
  std::vector<uint8_t> buffer(kBufferSize);
  int64_t copied = 0;
  try {
    for (;;) {
      const size_t read = dest_->Read(buffer.data(), buffer.size());
      if (read == 0) break;
      const size_t written = archive.Write(buffer.data(), read);
      copied += static_cast<int64_t>(written);
      if (written < read) break;
    }
  } catch (const base::EFileStreamError&) {
  }
  if (copied < destSize_) DoFullDisk();
}

void TVornCompress::ReportDeflation(const TFileHeader& header, const TDeflatedMember& member) {
  FillStats(header);
  stats_.CompressedSize = 0;
  if (OnBeforeAdding) OnBeforeAdding(*this, stats_);
  if (member.error) std::rethrow_exception(member.error);
  for (const TDeflateProgress& point : member.progress) {
    // AddStatus reports destSize_ as the compressed size, so it is set before the call.
    destSize_ = point.compressedBytes;
    AddStatus(point.sourceBytes);
  }
  destSize_ = member.compressedSize;
  stats_.CompressedSize = destSize_;
  stats_.CompressionRatio = Percentage(stats_.CompressedSize, stats_.FileSize);
  stats_.Done = true;
  AddStatus(member.sourceBytes);
  stats_.Done = false;
}

void TVornCompress::AddStatus(int64_t sourceBytesRead) {
  CheckAbort();
  messagePacing_.ProcessMessages();
  if (!dest_) throw base::EVornCompress("AddStatus has Nil DestFile");
  // sourceBytesRead counts from the start of the member, so only the increase goes into the total:
  // after 4,000, a report of 10,000 adds 6,000. FillStats puts BytesDone back to 0 for each
  // member.
  stats_.TotalBytesDone += sourceBytesRead - stats_.BytesDone;
  stats_.BytesDone = sourceBytesRead;
  stats_.CompressedSize = destSize_;
  stats_.FilePercentDone = Percentage(stats_.BytesDone, stats_.FileSize);
  stats_.TotalPercentDone = Percentage(stats_.TotalBytesDone, stats_.TotalSize);
  CallStatus();
}

}  // namespace archive

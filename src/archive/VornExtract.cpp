#include <algorithm>

#include "archive/MemberInflation.h"
#include "archive/VersionReader.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace archive {

void TVornCompress::Extract() {
  abort_ = false;
  lastOperation_ = TOperation::extracting;
  RunOperation(true, [this] {
    try {
      if (!headersLoaded_) ReadDirectory();
      currentVolume_ = 0;
      headers_.ComputeTotals(stats_);
      // A handler may change the list; each line is read when its turn comes.
      for (int i = 0; i < filesToProcess_.Count(); ++i) ExtractLine(filesToProcess_[i]);
    } catch (...) {
      keptSource_.reset();
      CloseStreams();
      filesToProcess_.Clear();
      destFileName_.clear();
      throw;
    }
    CloseStreams();
    filesToProcess_.Clear();
    destFileName_.clear();
  });
}

std::string TVornCompress::TargetPath() const {
  return base::AddBackslash(extractDirectory_) + destFileName_;
}

void TVornCompress::ExtractLine(const std::string& line) {
  skipFile_ = false;
  const int index = headers_.IndexOfName(line);
  if (index < 0) {
    throw base::EVornCompress("The file <%s> was not found in the archive <%s>", {line, compressedFile_});
  }
  currentHeader_ = &headers_.FileHeaders(index);
  FillStats(*currentHeader_);
  // A name set beforehand applies to the first member only, because it is cleared after each one.
  // The member's own name is filled in before the event so that the handler can see it.
  if (IsBlank(destFileName_)) destFileName_ = base::ExtractFileName(currentHeader_->FileName);
  if (OnBeforeExtracting) OnBeforeExtracting(*this, stats_);
  // A path given by the handler is cut to its name, so "sub\a.txt" is written as "a.txt" in the
  // extract directory.
  destFileName_ = base::ExtractFileName(destFileName_);
  std::string target = TargetPath();

  bool write = true;
  if (base::FileExists(target)) {
    const uint8_t decision =
        IsFileNewerByInfo(currentHeader_->FileVersion, target, overwrite_, currentHeader_->FileDate);
    if (decision == kCannotCompare)
      throw base::EVornCompress("Error comparing file versions in TVornCompress");
    if (decision == kSameFile || decision == kExistingFileIsNewer) {
      write = false;
    } else if (OnReplace) {
      OnReplace(*this, stats_);
      destFileName_ = base::ExtractFileName(destFileName_);
      target = TargetPath();
    }
  }
  if (write && !skipFile_) {
    WriteMember(target);
  } else {
    // A member passed over still reports Done once, though nothing was written.
    stats_.Done = true;
    CallStatus();
  }
  destFileName_.clear();
}

void TVornCompress::WriteMember(const std::string& target) {
  const TFileHeader& header = *currentHeader_;
  // A member of a volume set (numbered from 1) may be on another disk by now: its volume is
  // always opened anew.
  const bool oneVolume = !headers_.Spanned() && header.FirstVolume == 0 && header.LastVolume == 0;
  if (oneVolume && keptSource_) {
    source_ = std::move(keptSource_);
  } else {
    OpenVolume(header.FirstVolume == 0 ? 1 : header.FirstVolume, base::TFileOpenMode::fmOpenRead,
               compressedFile_);
  }
  currentVolume_ = header.FirstVolume;
  if (!CreateTarget) base::ForceDirectories(base::ExtractFilePath(target));
  dest_ = NewTarget(target);
  destSize_ = 0;

  // The data must begin inside the archive; in a single-file archive it must end there too.
  const int64_t start = int64_t{offset_} + header.DataStart;
  const bool outside = header.DataStart < 0 || start > source_->Size() ||
                       (header.LastVolume == 0 && int64_t{offset_} + header.DataEnd >= source_->Size());
  if (outside) {
    throw base::EVornCompress("The data of the file %s lies outside the compressed file %s",
                              {header.FileName, compressedFile_});
  }
  source_->SetPosition(start);
  sourcePosition_ = start;
  InflateMember();

  stats_.Done = true;
  CallStatus();
  if (destSize_ != header.FileSize) {
    throw base::EVornCompress(
        "The decompressed file's size does not match with the actual size of the file.  The file is %s",
        {header.FileName});
  }
  SetTargetDate();
  if (OnAfterExtracting) OnAfterExtracting(*this, stats_);
  dest_.reset();
  if (keepSource_ && oneVolume) keptSource_ = std::move(source_);
  source_.reset();
}

void TVornCompress::SetTargetDate() {
  auto* file = dynamic_cast<base::TFileStream*>(dest_.get());
  if (file == nullptr) return;
  try {
    file->SetLastWriteTime(base::DateTimeToFileTime(currentHeader_->FileDate));
  } catch (const base::Exception&) {
    throw base::EVornCompress("Cannot set the date of the file just extracted.");
  }
}

void TVornCompress::InflateMember() {
  const TFileHeader& header = *currentHeader_;
  TInflationIo io;
  // A member of a volume set goes on at the start of the next volume.
  io.read = [this, &header](uint8_t* buffer, size_t capacity) -> size_t {
    for (;;) {
      int64_t limit = static_cast<int64_t>(capacity);
      if (currentVolume_ == header.LastVolume) {
        limit = std::clamp<int64_t>(int64_t{offset_} + header.DataEnd - sourcePosition_ + 1, 0, limit);
      }
      const size_t read = limit > 0 ? source_->Read(buffer, static_cast<size_t>(limit)) : 0;
      if (read > 0) {
        sourcePosition_ += static_cast<int64_t>(read);
        return read;
      }
      if (currentVolume_ >= header.LastVolume) return 0;
      ++currentVolume_;
      OpenVolume(currentVolume_, base::TFileOpenMode::fmOpenRead, compressedFile_);
      source_->SetPosition(0);
      sourcePosition_ = 0;
    }
  };
  io.write = [this](const uint8_t* data, size_t count) {
    const size_t written = dest_->Write(data, count);
    destSize_ += static_cast<int64_t>(written);
    if (written < count) DoFullDisk();
  };
  io.poll = [this] {
    CheckAbort();
    messagePacing_.ProcessMessages();
  };
  io.progress = [this](size_t block) {
    stats_.BytesDone += static_cast<int64_t>(block);
    stats_.TotalBytesDone += static_cast<int64_t>(block);
    stats_.FilePercentDone = Percentage(stats_.BytesDone, stats_.FileSize);
    stats_.TotalPercentDone = Percentage(stats_.TotalBytesDone, stats_.TotalSize);
    CallStatus();
  };
  archive::InflateMember(header.FileName, header.FileSize, io);
}

}  // namespace archive

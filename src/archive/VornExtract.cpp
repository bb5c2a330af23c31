#include <zlib.h>

#include <algorithm>
#include <vector>

#include "archive/VersionReader.h"
#include "archive/VornCompress.h"
#include "archive/ZlibCount.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace archive {

namespace {

constexpr size_t kInputBufferSize = 65'536;
constexpr size_t kOutputBlockSize = 4'096;
constexpr size_t kWriteBufferSize = 16 * kOutputBlockSize;

// zlib's inflate over one member, in the zlib format; a failure of zlib is the plain "error" the
// component has always raised for corrupt data.
class TInflater {
 public:
  TInflater() {
    if (inflateInit2(&stream_, MAX_WBITS) != Z_OK) throw base::Exception("error");
  }
  ~TInflater() { inflateEnd(&stream_); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  z_stream& Stream() { return stream_; }
  // Inflates without flushing; true at the end of the stream.
  bool Step() {
    const int result = inflate(&stream_, Z_NO_FLUSH);
    // Members never use a preset dictionary: a stream that asks for one is corrupt (and would ask
    // again forever).
    if (result < 0 || result == Z_NEED_DICT) throw base::Exception("error");
    return result == Z_STREAM_END;
  }

 private:
  z_stream stream_{};
};

}  // namespace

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
  if (IsBlank(destFileName_)) destFileName_ = base::ExtractFileName(currentHeader_->FileName);
  if (OnBeforeExtracting) OnBeforeExtracting(*this, stats_);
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
    stats_.Done = true;
    CallStatus();
  }
  destFileName_.clear();
}

void TVornCompress::WriteMember(const std::string& target) {
  const TFileHeader& header = *currentHeader_;
  OpenVolume(header.FirstVolume == 0 ? 1 : header.FirstVolume, base::TFileOpenMode::fmOpenRead,
             compressedFile_);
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
  std::vector<uint8_t> input(kInputBufferSize);
  // Output comes in blocks of 4 KiB, each followed by the abort check, the message loop and a
  // progress report; sixteen of them are written at once, since a system call per block costs a
  // fifth of the speed.
  std::vector<uint8_t> output(kWriteBufferSize);
  size_t pending = 0;
  int64_t produced = 0;
  const auto flush = [&] {
    if (pending == 0) return;
    const size_t count = pending;
    pending = 0;
    const size_t written = dest_->Write(output.data(), count);
    destSize_ += static_cast<int64_t>(written);
    if (written < count) DoFullDisk();
  };
  TInflater inflater;
  z_stream& stream = inflater.Stream();
  bool ended = false;

  try {
    const int passes = header.LastVolume - currentVolume_ + 1;
    for (int pass = 0; pass < passes && !ended; ++pass) {
      for (;;) {
        stream.next_out = output.data() + pending;
        stream.avail_out = ZlibCount(kOutputBlockSize);
        while (stream.avail_out > 0 && !ended) {
          if (stream.avail_in == 0) {
            int64_t limit = static_cast<int64_t>(input.size());
            if (currentVolume_ == header.LastVolume) {
              limit = std::clamp<int64_t>(int64_t{offset_} + header.DataEnd - sourcePosition_ + 1, 0, limit);
            }
            const size_t read = limit > 0 ? source_->Read(input.data(), static_cast<size_t>(limit)) : 0;
            if (read == 0) break;
            sourcePosition_ += static_cast<int64_t>(read);
            stream.next_in = input.data();
            stream.avail_in = ZlibCount(read);
          }
          // The stream's end is the member's end, whatever bytes follow it within its range.
          ended = inflater.Step();
        }
        CheckAbort();
        base::ProcessMessages();
        const size_t block = kOutputBlockSize - stream.avail_out;
        if (block == 0) break;
        // More output than the member's size can only come from corrupt data; stop before it
        // fills the disk.
        if (produced + static_cast<int64_t>(block) > header.FileSize) {
          throw base::EVornCompress(
              "The decompressed file's size does not match with the actual size of the file.  The file is %s",
              {header.FileName});
        }
        pending += block;
        produced += static_cast<int64_t>(block);
        if (pending + kOutputBlockSize > output.size()) flush();
        stats_.BytesDone += static_cast<int64_t>(block);
        stats_.TotalBytesDone += static_cast<int64_t>(block);
        stats_.FilePercentDone = Percentage(stats_.BytesDone, stats_.FileSize);
        stats_.TotalPercentDone = Percentage(stats_.TotalBytesDone, stats_.TotalSize);
        CallStatus();
      }
      if (!ended && currentVolume_ < header.LastVolume) {
        ++currentVolume_;
        OpenVolume(currentVolume_, base::TFileOpenMode::fmOpenRead, compressedFile_);
        source_->SetPosition(0);
        sourcePosition_ = 0;
      }
    }
    flush();
  } catch (...) {
    // What was inflated before the failure stays in the target; a second failure while writing
    // it gives way to the first.
    try {
      flush();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace archive

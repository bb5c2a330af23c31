#include <zlib.h>

#include <vector>

#include "archive/VornCompress.h"
#include "archive/ZlibCount.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace archive {

namespace {

constexpr size_t kBufferSize = 65'536;

// zlib's deflate in the zlib format with the archive's parameters: window bits 15, memory level 8,
// the default strategy.
class TDeflater {
 public:
  explicit TDeflater(int level) {
    if (deflateInit2(&stream_, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw base::Exception("error");
    }
  }
  ~TDeflater() { deflateEnd(&stream_); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  z_stream& Stream() { return stream_; }
  // Deflates with flush; true once Z_FINISH has written the whole stream.
  bool Step(int flush) {
    const int result = deflate(&stream_, flush);
    if (result == Z_STREAM_ERROR) throw base::Exception("error");
    return result == Z_STREAM_END;
  }

 private:
  z_stream stream_{};
};

}  // namespace

void TVornCompress::Compress(TlzhCommand mode, int32_t uniqueID) {
  abort_ = false;
  lastOperation_ = TOperation::adding;
  headers_.SetSpanned(false);
  offset_ = 0;
  RunOperation(true, [&] {
    std::unique_ptr<base::TStream> archive;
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
      headers_.AddFiles(filesToProcess_.Items(), append);
      headers_.SaveToStream(*archive);
      archive->Seek(0, base::TSeekOrigin::soEnd);
      headers_.ComputeTotals(stats_);
      stats_.TotalCompressedSize = 0;
      for (int i = 0; i < headers_.Count(); ++i) {
        if (!headers_.FileHeaders(i).LoadedFromArchive) AddFile(i, *archive, uniqueID);
      }
    } catch (...) {
      finish();
      throw;
    }
    finish();
  });
}

void TVornCompress::AddFile(int index, base::TStream& archive, int32_t uniqueID) {
  TFileHeader& header = headers_.FileHeaders(index);
  currentHeader_ = &header;
  try {
    tempFileName_ = base::CreateUniqueTempFile();
  } catch (const base::EFileStreamError& e) {
    throw base::EVornCompress(e.Message());
  }
  try {
    source_ = std::make_unique<base::TFileStream>(header.SourcePath, base::TFileOpenMode::fmOpenRead,
                                                  base::TFileShareMode::fmShareDenyNone);
  } catch (const base::EFileStreamError&) {
    throw base::EVornCompress("Cannot open the file %s", {header.SourcePath});
  }
  try {
    dest_ = std::make_unique<base::TFileStream>(tempFileName_, base::TFileOpenMode::fmCreate);
  } catch (const base::EFileStreamError&) {
    throw base::EVornCompress("Cannot create the file %s", {tempFileName_});
  }
  DeflateSource(header);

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
  archive.SetPosition(headerPosition);
  header.WriteToStream(archive);
  archive.SetPosition(end);

  stats_.Header = header;  // with its final positions and sizes
  if (OnAfterAdding) OnAfterAdding(*this, stats_);
  CloseStreams();
}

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

void TVornCompress::DeflateSource(const TFileHeader& header) {
  FillStats(header);
  stats_.CompressedSize = 0;
  if (OnBeforeAdding) OnBeforeAdding(*this, stats_);

  std::vector<uint8_t> input(kBufferSize);
  std::vector<uint8_t> output(kBufferSize);
  TDeflater deflater(ZlibLevel(compressionLevel_));
  z_stream& stream = deflater.Stream();
  destSize_ = 0;
  const auto flushOutput = [&] {
    const size_t count = output.size() - stream.avail_out;
    if (dest_->Write(output.data(), count) != count) {
      throw base::EVornCompress("Cannot write the file %s", {tempFileName_});
    }
    destSize_ += static_cast<int64_t>(count);
    stream.next_out = output.data();
    stream.avail_out = ZlibCount(output.size());
  };
  stream.next_out = output.data();
  stream.avail_out = ZlibCount(output.size());
  int64_t sourceBytes = 0;
  for (;;) {
    const size_t read = source_->Read(input.data(), input.size());
    if (read == 0) break;
    sourceBytes += static_cast<int64_t>(read);
    stream.next_in = input.data();
    stream.avail_in = ZlibCount(read);
    while (stream.avail_in > 0) {
      deflater.Step(Z_NO_FLUSH);
      // Progress is reported each time a full output buffer has been written.
      if (stream.avail_out == 0) {
        flushOutput();
        AddStatus(sourceBytes - stream.avail_in);
      }
    }
  }
  while (!deflater.Step(Z_FINISH)) {
    if (stream.avail_out == 0) flushOutput();
  }
  flushOutput();

  stats_.CompressedSize = destSize_;
  stats_.CompressionRatio = Percentage(stats_.CompressedSize, stats_.FileSize);
  stats_.Done = true;
  AddStatus(sourceBytes);
  stats_.Done = false;
}

void TVornCompress::AddStatus(int64_t sourceBytesRead) {
  CheckAbort();
  base::ProcessMessages();
  if (!dest_) throw base::EVornCompress("AddStatus has Nil DestFile");
  stats_.TotalBytesDone += sourceBytesRead - stats_.BytesDone;
  stats_.BytesDone = sourceBytesRead;
  stats_.CompressedSize = destSize_;
  stats_.FilePercentDone = Percentage(stats_.BytesDone, stats_.FileSize);
  stats_.TotalPercentDone = Percentage(stats_.TotalBytesDone, stats_.TotalSize);
  CallStatus();
}

}  // namespace archive

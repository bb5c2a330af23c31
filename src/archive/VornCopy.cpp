#include <algorithm>
#include <vector>

#include "archive/VersionReader.h"
#include "archive/VolumeName.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/Paths.h"
#include "base/Strings.h"

namespace archive {

namespace {
constexpr size_t kCopyBufferSize = 8'192;
}  // namespace

void TVornCompress::CopyFile(const std::string& source, const std::string& destination) {
  extractDirectory_ = base::ExtractFileDir(destination);
  destFileName_ = base::ExtractFileName(destination);
  abort_ = false;
  offset_ = 0;
  TlzhFileStats stats;
  std::string target = destination;
  if (base::FileExists(destination)) {
    const uint8_t decision = IsFileNewerByName(source, destination, overwrite_);
    if (decision == kCannotCompare)
      throw base::EVornCompress("Error comparing file versions in TVornCompress");
    if (decision == kSameFile || decision == kExistingFileIsNewer) return;
    if (OnReplace) {
      OnReplace(*this, stats);
      target = base::AddBackslash(extractDirectory_) + base::ExtractFileName(destFileName_);
    }
  }
  if (skipFile_) return;

  stats.FileName = source;
  std::vector<uint8_t> buffer(kCopyBufferSize);
  std::unique_ptr<base::TFileStream> input;
  try {
    input = std::make_unique<base::TFileStream>(source, base::TFileOpenMode::fmOpenRead,
                                                base::TFileShareMode::fmShareDenyNone);
  } catch (const base::EFileStreamError&) {
    throw base::EVornCompress("Cannot open the file %s", {source});
  }
  // The copy gets the source's date in the 2-second steps of DOS dates, as everything the setup
  // compares by date has it.
  const uint64_t sourceTime = input->LastWriteTime();
  const uint64_t copyTime = sourceTime - sourceTime % 20'000'000;
  stats.FileSize = input->Size();
  stats.TotalSize = stats.FileSize;
  const std::unique_ptr<base::TStream> output = NewTarget(target);
  for (;;) {
    if (abort_) return;
    const size_t read = input->Read(buffer.data(), buffer.size());
    if (output->Write(buffer.data(), read) < read) DoFullDisk();
    stats.BytesDone += static_cast<int64_t>(read);
    stats.TotalBytesDone += static_cast<int64_t>(read);
    stats.FilePercentDone = Percentage(stats.BytesDone, stats.FileSize);
    stats.TotalPercentDone = stats.FilePercentDone;
    if (OnStatus) OnStatus(*this, stats);
    messagePacing_.ProcessMessages();
    if (read < buffer.size()) {
      if (auto* file = dynamic_cast<base::TFileStream*>(output.get())) file->SetLastWriteTime(copyTime);
      stats.Done = true;
      if (OnStatus) OnStatus(*this, stats);
      return;
    }
  }
}

void TVornCompress::CopyToVolumes(const std::string& destinationDirectory,
                                  const std::string& destinationName) {
  abort_ = false;
  RunOperation(false, [&] {
    try {
      if (!headersLoaded_) ReadDirectory();
      currentVolume_ = 1;
      // OpenVolume puts the volume number into a file name only when this is set, so it has to
      // come before volume 1 is reopened below.
      headers_.SetSpanned(true);
      headers_.ComputeTotals(stats_);
      // Only read: the archive may lie on a medium that cannot be written.
      try {
        source_ = std::make_unique<base::TFileStream>(compressedFile_, base::TFileOpenMode::fmOpenRead,
                                                      base::TFileShareMode::fmShareDenyNone);
      } catch (const base::EFileStreamError&) {
        throw base::EVornCompress("Cannot open the compressed file %s", {compressedFile_});
      }
      volumeDirectory_ = destinationDirectory;
      volumeName_ = base::ExtractFileName(destinationName);
      std::string firstVolume = base::AddBackslash(destinationDirectory) + volumeName_;
      dest_ = CreateVolumeFile(firstVolume);
      // The positions saved here are still those of the source. This copy takes up the directory's
      // room so that the data starts behind it; the final save writes over it and must need no
      // more space.
      headers_.SaveToStream(*dest_);

      std::vector<uint8_t> buffer(kCopyBufferSize);
      for (int i = 0; i < headers_.Count(); ++i) {
        TFileHeader& header = headers_.FileHeaders(i);
        currentHeader_ = &header;
        FillStats(header);
        sourcePosition_ = int64_t{offset_} + header.DataStart;
        source_->SetPosition(sourcePosition_);
        // The loop overwrites the header with the new positions, so the source's start and end
        // have to be taken from it first.
        const int64_t dataEnd = int64_t{offset_} + header.DataEnd;
        header.DataStart = ArchivePosition(dest_->Position(), firstVolume);
        header.FirstVolume = static_cast<uint8_t>(currentVolume_);
        while (CopyChunk(dataEnd, buffer) > 0) {
        }
        // DataEnd is the position of the last byte, not the one after it: 100 bytes starting at 50
        // end at 149, while the stream then stands at 150.
        header.DataEnd = ArchivePosition(dest_->Position() - 1, firstVolume);
        header.LastVolume = static_cast<uint8_t>(currentVolume_);
      }

      // The directory now holds the volumes' positions; it goes into volume 1, which may have to
      // be inserted again.
      dest_.reset();
      // In a set of one volume, dest_ was this very file, which is why it is closed first. Opening
      // it for reading and writing, not creating it, keeps the data behind the directory.
      OpenVolume(1, base::TFileOpenMode::fmOpenReadWrite, firstVolume);
      headers_.SaveToStream(*source_);
    } catch (...) {
      CloseStreams();
      headersLoaded_ = false;
      throw;
    }
    CloseStreams();
    // The directory in memory now holds the volumes' positions, not those of CompressedFile: the
    // next operation reads the source's directory again.
    headersLoaded_ = false;
  });
}

std::unique_ptr<base::TStream> TVornCompress::CreateVolumeFile(const std::string& fileName) {
  std::unique_ptr<base::TStream> volume;
  try {
    volume = CreateVolume ? CreateVolume(fileName)
                          : std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate);
  } catch (const base::EFileStreamError&) {
  }
  if (!volume) throw base::EVornCompress("Cannot create the file %s", {fileName});
  return volume;
}

size_t TVornCompress::CopyChunk(int64_t dataEnd, std::vector<uint8_t>& buffer) {
  CheckAbort();
  if (sourcePosition_ > dataEnd) return 0;
  const auto wanted = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(buffer.size()), dataEnd - sourcePosition_ + 1));
  const size_t read = source_->Read(buffer.data(), wanted);
  sourcePosition_ += static_cast<int64_t>(read);
  messagePacing_.ProcessMessages();
  const size_t written = dest_->Write(buffer.data(), read);
  if (written < read) {
    NextVolume();
    const size_t rest = read - written;
    if (dest_->Write(buffer.data() + written, rest) < rest) {
      throw base::EVornCompress("There is too little space on this disk to operate");
    }
  }
  stats_.BytesDone += static_cast<int64_t>(read);
  stats_.TotalBytesDone += static_cast<int64_t>(read);
  stats_.FilePercentDone = Percentage(stats_.BytesDone, stats_.CompressedSize);
  stats_.TotalPercentDone = Percentage(stats_.TotalBytesDone, stats_.TotalCompressedSize);
  CallStatus();
  return read;
}

void TVornCompress::NextVolume() {
  dest_.reset();
  ++currentVolume_;
  // The headers keep volume numbers in 8 bits. Number 256 would become 0, which extraction takes
  // for an archive in a single file.
  if (currentVolume_ > 255) throw base::EVornCompress("A volume set cannot have more than 255 volumes");
  if (!OnNewDisk) {
    throw base::EVornCompress(
        "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
  }
  // The handler changes volumeDirectory_ in place, so its choice also holds for the volumes that
  // follow.
  OnNewDisk(*this, currentVolume_, volumeDirectory_);
  dest_ =
      CreateVolumeFile(base::AddBackslash(volumeDirectory_) + VolumeFileName(volumeName_, currentVolume_));
}

}  // namespace archive

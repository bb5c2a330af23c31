/*
 * Holds what the archive component's operations share: published properties, the directory in
 * memory, the opening of volumes and the handling of aborts and failures. The directory is read on
 * demand: headersLoaded_ tells whether it has to be read again, and SetCompressedFile clears it
 * when the name leaves the volume set. CheckAbort ends an operation from within by an exception
 * that RunOperation turns into OnAborted.
 */
#include "archive/VornCompress.h"

#include "archive/VolumeName.h"
#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"

namespace archive {

namespace {
// Not 0, which is the index of the first member; the array's own initialisation would leave zeros.
constexpr int kNoMember = -1;
}  // namespace

TVornCompress::TVornCompress(base::TComponent* owner) : base::TComponent(owner) {
  uniqueIDIndex_.fill(kNoMember);
}

TVornCompress::~TVornCompress() = default;

const base::TClassInfo& TVornCompress::StaticClassInfo() {
  // Built once, on the first call. The defaults given here repeat the initial values of the
  // members in the class, so the two change together.
  static const base::TClassInfo info =
      base::TClassBuilder<TVornCompress>("TVornCompress", &base::TComponent::StaticClassInfo())
          .Boolean("Abort", &TVornCompress::Abort, &TVornCompress::SetAbort, false)
          .String("CompressedFile", &TVornCompress::CompressedFile, &TVornCompress::SetCompressedFile)
          .Enumeration("CompressionLevel", CompressionLevelInfo(), &TVornCompress::CompressionLevel,
                       &TVornCompress::SetCompressionLevel, static_cast<int>(TCompressionLevel::colMax))
          .String("ExtractDirectory", &TVornCompress::ExtractDirectory, &TVornCompress::SetExtractDirectory)
          .StringList("FilesToProcess", &TVornCompress::FilesToProcessItems,
                      &TVornCompress::SetFilesToProcess)
          .Integer("Offset", &TVornCompress::Offset, &TVornCompress::SetOffset, 0)
          .Enumeration("Overwrite", OverwriteTypeInfo(), &TVornCompress::Overwrite,
                       &TVornCompress::SetOverwrite, static_cast<int>(TOverwriteType::owAlways))
          .Creatable()
          .Build();
  return info;
}

void TVornCompress::SetCompressedFile(const std::string& compressedFile) {
  if (base::SameTextAscii(compressedFile, compressedFile_)) return;
  keptSource_.reset();
  // Both names are brought to the extension .1 before comparing: going from files.1 to files.3
  // keeps the directory, while another folder or base name drops it. The kept stream is closed
  // either way, as it belongs to a single file.
  if (headersLoaded_ && !base::SameTextAscii(base::ChangeFileExt(compressedFile, ".1"),
                                             base::ChangeFileExt(compressedFile_, ".1"))) {
    headersLoaded_ = false;
  }
  compressedFile_ = compressedFile;
}

void TVornCompress::SetFilesToProcess(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const auto& line : lines) {
    if (!IsBlank(line)) kept.push_back(line);
  }
  filesToProcess_.SetItems(kept);
}

int TVornCompress::FileCount() {
  // Once adding has started, headers_ holds the entries being made, so they are counted from
  // memory even while headersLoaded_ is false.
  if (!headersLoaded_ && lastOperation_ != TOperation::adding) ReadDirectory();
  return headers_.Count();
}

void TVornCompress::GetFileStats(int index, TlzhFileStats& stats) {
  if (index < 0 || index >= FileCount()) {
    throw base::EVornCompress("Tried to access the %dth file. This file is not defined", {index});
  }
  headers_.ComputeTotals(stats_);
  FillStats(headers_.FileHeaders(index));
  stats = stats_;
}

int TVornCompress::IndexOfUniqueID(int32_t uniqueID) {
  if (!headersLoaded_) ReadDirectory();
  if (uniqueID < 0 || uniqueID >= kUniqueIDCount) return -1;
  return uniqueIDIndex_[static_cast<size_t>(uniqueID)];
}

void TVornCompress::SetKeepSourceOpen(bool keep) {
  keepSource_ = keep;
  if (!keep) keptSource_.reset();
}

void TVornCompress::ReadDirectory() {
  keptSource_.reset();
  std::unique_ptr<base::TFileStream> file;
  if (base::FileExists(compressedFile_)) {
    try {
      file = std::make_unique<base::TFileStream>(compressedFile_, base::TFileOpenMode::fmOpenRead,
                                                 base::TFileShareMode::fmShareDenyNone);
    } catch (const base::EFileStreamError&) {
    }
  }
  if (!file) throw base::EVornCompress("Cannot open the compressed file %s", {compressedFile_});
  // Reached only with the file open, so a failed open leaves the old directory and index in place.
  uniqueIDIndex_.fill(kNoMember);
  try {
    headers_.LoadFromStream(*file, offset_);
    for (int i = 0; i < headers_.Count(); ++i) {
      const int32_t id = headers_.FileHeaders(i).UniqueID;
      // The last member wins when an ID occurs twice: with 12 on members 3 and 8, the index holds
      // 8.
      if (id >= 0 && id < kUniqueIDCount) uniqueIDIndex_[static_cast<size_t>(id)] = i;
    }
  } catch (const base::Exception&) {
    throw base::EVornCompress(
        "Could not read the file headers for the compressed file. The Archive file could possible be "
        "corrupt");
  }
  headersLoaded_ = true;
}

void TVornCompress::OpenVolume(int volume, base::TFileOpenMode mode, std::string& fileName) {
  const auto open = [&] {
    try {
      source_ = std::make_unique<base::TFileStream>(fileName, mode, base::TFileShareMode::fmShareDenyNone);
    } catch (const base::EFileStreamError&) {
      throw base::EVornCompress("Cannot open the compressed file %s", {fileName});
    }
    sourcePosition_ = 0;
  };
  // Each attempt looks in the current directory and then in the one OnNewDisk chose, which is the
  // current one for the next attempt. A file that exists but cannot be opened raises at once,
  // without asking again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    source_.reset();
    if (headers_.Spanned()) fileName = VolumeFileName(fileName, volume);
    if (base::FileExists(fileName)) return open();
    if (!OnNewDisk) throw base::EVornCompress("Could not open the correct disk file %d", {volume});
    std::string directory = base::ExtractFileDir(fileName);
    OnNewDisk(*this, volume, directory);
    // Cancel at the prompt is the user's abort, not a volume that could not be found.
    CheckAbort();
    fileName = base::AddBackslash(directory) + base::ExtractFileName(fileName);
    if (base::FileExists(fileName)) return open();
  }
  throw base::EVornCompress("Cannot open the compressed file %s", {fileName});
}

void TVornCompress::DoFullDisk() {
  if (!OnFullDisk) throw base::EvcDiskFull("The disk is full");
  OnFullDisk(this);
}

// Failures leave Abort set until something clears it, as AddMembers does at its start; the two
// quiet endings do not touch it.
void TVornCompress::RunOperation(bool quietOnSilentAbort, const std::function<void()>& body) {
  try {
    body();
  } catch (const base::EvcAborted&) {
    if (OnAborted) OnAborted(this);
  } catch (const base::EAbort&) {
    if (!quietOnSilentAbort) {
      abort_ = true;
      throw;
    }
  } catch (...) {
    abort_ = true;
    throw;
  }
}

std::unique_ptr<base::TStream> TVornCompress::NewTarget(const std::string& fileName) {
  std::unique_ptr<base::TStream> target;
  try {
    target = CreateTarget ? CreateTarget(fileName)
                          : std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate);
  } catch (const base::EFileStreamError&) {
  }
  // A factory that returns null and a stream error give the same message; other exceptions pass
  // through.
  if (!target) throw base::EVornCompress("Cannot create the file %s", {fileName});
  return target;
}

// The streams go first because Windows does not normally delete a file that is still open. A
// second call finds nothing left to do, which lets AddFile and AddMembers both call it.
void TVornCompress::CloseStreams() {
  dest_.reset();
  source_.reset();
  if (!tempFileName_.empty()) {
    base::DeleteFile(tempFileName_);
    tempFileName_.clear();
  }
}

// Sets the figures of one member and leaves the totals as they are, since those run across the
// whole operation.
void TVornCompress::FillStats(const TFileHeader& header) {
  stats_.FileName = header.FileName;
  stats_.FileSize = header.FileSize;
  stats_.CompressedSize = header.CompressedSize;
  stats_.Header = header;
  stats_.BytesDone = 0;
  stats_.FilePercentDone = 0;
  stats_.Done = false;
  stats_.CompressionRatio = Percentage(stats_.CompressedSize, stats_.FileSize);
}

void TVornCompress::CallStatus() {
  if (OnStatus) OnStatus(*this, stats_);
}

void TVornCompress::CheckAbort() const {
  if (abort_) throw base::EvcAborted("Operation aborted by user");
}

}  // namespace archive

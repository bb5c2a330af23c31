#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/CompressionLevel.h"
#include "archive/FileHeaders.h"
#include "archive/FileStats.h"
#include "archive/MemberDeflation.h"
#include "archive/OverwriteType.h"
#include "base/Component.h"
#include "base/FileStream.h"
#include "base/MessageLoopHook.h"
#include "base/NotifyEvent.h"
#include "base/StringList.h"

// windows.h's CopyFile macro against ours, for files including windows.h first (see WindowsApi.h).
#ifdef CopyFile
#undef CopyFile
#endif

namespace archive {

class TVornCompress;

using TlzhFileStatsEvent = std::function<void(TVornCompress& Sender, const TlzhFileStats& FileStats)>;
// Gets the number of the volume wanted and the directory it was looked for in (without a
// trailing backslash), and sets the directory to look in next.
using TlzhNewDiskEvent = std::function<void(TVornCompress& Sender, int DiskNumber, std::string& Path)>;
// Opens where the bytes of a file named fileName go. Tools and tests put stand-ins for files and
// disks there; see CreateTarget and CreateVolume.
using TStreamFactory = std::function<std::unique_ptr<base::TStream>(const std::string& fileName)>;

// The archive component: reads archive directories, extracts members, adds files, copies files
// and copies archives onto sets of volumes, reporting progress through its events. It runs on the
// main thread and lets the message loop run at fixed points, so event handlers (a Cancel button
// setting Abort) run inside its operations; they must not start another operation on the same
// instance.
class TVornCompress : public base::TComponent {
 public:
  explicit TVornCompress(base::TComponent* owner);
  ~TVornCompress() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Published properties.
  bool Abort() const { return abort_; }
  void SetAbort(bool abort) { abort_ = abort; }
  const std::string& CompressedFile() const { return compressedFile_; }
  // A name that is not the same archive or another volume of the same set (compared without case
  // once both extensions are ".1") makes the directory be read again on next use.
  void SetCompressedFile(const std::string& compressedFile);
  TCompressionLevel CompressionLevel() const { return compressionLevel_; }
  void SetCompressionLevel(TCompressionLevel level) { compressionLevel_ = level; }
  const std::string& ExtractDirectory() const { return extractDirectory_; }
  void SetExtractDirectory(const std::string& directory) { extractDirectory_ = directory; }
  base::TStringList& FilesToProcess() { return filesToProcess_; }
  std::vector<std::string> FilesToProcessItems() const { return filesToProcess_.Items(); }
  // Copies the lines that are not blank after trimming spaces.
  void SetFilesToProcess(const std::vector<std::string>& lines);
  int32_t Offset() const { return offset_; }
  void SetOffset(int32_t offset) { offset_ = offset; }
  // While on, an archive of one volume stays open from one extraction to the next of the same
  // file, as its directory does: an installation extracts its thousands of members one call
  // each, and every opening is a round trip to the system. Off (the default) closes it; so do
  // another name, a directory read anew and a failure.
  void SetKeepSourceOpen(bool keep);
  TOverwriteType Overwrite() const { return overwrite_; }
  void SetOverwrite(TOverwriteType overwrite) { overwrite_ = overwrite; }
  // How many threads Compress deflates members on (at least 1); by default the machine's cores.
  // The archive's bytes do not depend on it.
  int CompressThreads() const { return compressThreads_; }
  void SetCompressThreads(int threads) { compressThreads_ = threads < 1 ? 1 : threads; }

  base::TNotifyEvent OnAborted;
  TlzhFileStatsEvent OnAfterAdding;
  TlzhFileStatsEvent OnBeforeAdding;
  TlzhFileStatsEvent OnBeforeExtracting;
  // Raised after each member written by Extract.
  TlzhFileStatsEvent OnAfterExtracting;
  base::TNotifyEvent OnFullDisk;
  // Not raised by any operation of this component; kept for handlers that projects assign.
  TlzhFileStatsEvent OnListing;
  TlzhNewDiskEvent OnNewDisk;
  TlzhFileStatsEvent OnReplace;
  TlzhFileStatsEvent OnStatus;

  // Where Extract writes a member, CopyFile its copy and Compress a new archive (adding to an
  // existing one opens it as a file), and where CopyToVolumes writes a volume. Unset, they create
  // files (Extract creating the directory chain first); a failure to open raises the operation's
  // "Cannot create the file %s".
  TStreamFactory CreateTarget;
  TStreamFactory CreateVolume;

  // The name the next extracted member is written under (its name part counts); cleared after each
  // member and when Extract ends.
  const std::string& DestFileName() const { return destFileName_; }
  void SetDestFileName(const std::string& name) { destFileName_ = name; }
  // Set by an OnBeforeExtracting or OnReplace handler to pass the current member over.
  bool SkipFile() const { return skipFile_; }
  void SetSkipFile(bool skip) { skipFile_ = skip; }

  // The directory as last read or written, and whether it is loaded.
  const TFileHeaders& Headers() const { return headers_; }
  bool HeadersLoaded() const { return headersLoaded_; }

  // The number of members; reads the directory first unless it is loaded or adding has started.
  int FileCount();
  // The status of member index; EVornCompress "Tried to access the %dth file. This file is not
  // defined" outside 0..FileCount-1.
  void GetFileStats(int index, TlzhFileStats& stats);
  // The position of the member carrying uniqueID (0..1999), or -1.
  int IndexOfUniqueID(int32_t uniqueID);
  // Reads the directory from CompressedFile at Offset.
  void ReadDirectory();
  // Makes volume the source stream, opened with mode (others may read and write). fileName is
  // changed in place: in a volume set its extension becomes the volume number, and a directory
  // chosen in OnNewDisk (asked up to four times) replaces its directory.
  void OpenVolume(int volume, base::TFileOpenMode mode, std::string& fileName);

  // Extracts the members named by the lines of FilesToProcess into ExtractDirectory.
  void Extract();
  // Stores the files named by the lines of FilesToProcess in CompressedFile, each entry with
  // uniqueID; lzcOnlyAdd adds to an existing archive.
  void Compress(TlzhCommand mode, int32_t uniqueID);
  // Adds the files named by FilesToProcess to CompressedFile as one lzcOnlyAdd Compress call per
  // file would, file k with uniqueIDs[k]: the same bytes (every entry numbered 1) and events with
  // the same values. The directory is read once, not once per file, and the members are deflated
  // on CompressThreads threads. Abort is cleared once, at the start.
  void CompressEach(const std::vector<int32_t>& uniqueIDs);
  // Copies source to destination without compression, under the Overwrite rule.
  void CopyFile(const std::string& source, const std::string& destination);
  // Copies CompressedFile (at Offset) onto volumes named after destinationName in
  // destinationDirectory, asking OnNewDisk for the next disk whenever one is full. Afterwards, even
  // after a failure, the directory in memory describes the volumes and is marked not loaded, so
  // the next operation reads CompressedFile's own again.
  void CopyToVolumes(const std::string& destinationDirectory, const std::string& destinationName);

  // A write came up short: calls OnFullDisk when assigned, otherwise raises EvcDiskFull "The disk
  // is full".
  virtual void DoFullDisk();

 private:
  enum class TOperation { none, adding, extracting };
  static constexpr int kUniqueIDCount = 2000;

  // Runs body as an operation that ends quietly on EvcAborted (after OnAborted) and, when
  // quietOnSilentAbort, on EAbort; any other exception sets Abort and propagates.
  void RunOperation(bool quietOnSilentAbort, const std::function<void()>& body);
  void CloseStreams();
  // A new file that an operation writes, through CreateTarget when it is set; EVornCompress
  // "Cannot create the file %s" when it cannot be had.
  std::unique_ptr<base::TStream> NewTarget(const std::string& fileName);
  void FillStats(const TFileHeader& header);
  void CallStatus();
  void CheckAbort() const;

  // Extract.
  void ExtractLine(const std::string& line);
  std::string TargetPath() const;
  void WriteMember(const std::string& target);
  void InflateMember();
  void SetTargetDate();

  // Compress.
  // Adds the files of FilesToProcess, file k with uniqueIDs[k]; each: as one call per file.
  void AddMembers(TlzhCommand mode, const std::vector<int32_t>& uniqueIDs, bool each);
  // CompressEach's part of AddMembers: the files to process after the entries already there.
  void AddEachMember(base::TStream& archive, bool append, const std::vector<int32_t>& uniqueIDs,
                     const std::function<void()>& idle);
  void AddFile(int index, base::TStream& archive, int32_t uniqueID, TDeflatedMember member);
  // Raises the adding events of a member deflated already, as they come while deflating it.
  void ReportDeflation(const TFileHeader& header, const TDeflatedMember& member);
  void AddStatus(int64_t sourceBytesRead);
  void CopyToArchive(base::TStream& archive);

  // CopyToVolumes.
  size_t CopyChunk(int64_t dataEnd, std::vector<uint8_t>& buffer);
  void NextVolume();
  std::unique_ptr<base::TStream> CreateVolumeFile(const std::string& fileName);

  bool abort_ = false;
  // Extraction, compression and copies reach a point for messages every few kilobytes.
  base::TMessagePacing messagePacing_;
  std::string compressedFile_;
  TCompressionLevel compressionLevel_ = TCompressionLevel::colMax;
  std::string extractDirectory_;
  base::TStringList filesToProcess_;
  int32_t offset_ = 0;
  TOverwriteType overwrite_ = TOverwriteType::owAlways;
  int compressThreads_ = TMemberDeflation::MachineThreads();
  std::string destFileName_;
  bool skipFile_ = false;

  TFileHeaders headers_;
  bool headersLoaded_ = false;
  TOperation lastOperation_ = TOperation::none;
  int currentVolume_ = 0;
  TFileHeader* currentHeader_ = nullptr;
  TlzhFileStats stats_;
  std::unique_ptr<base::TFileStream> source_;
  int64_t sourcePosition_ = 0;
  bool keepSource_ = false;
  std::unique_ptr<base::TFileStream> keptSource_;
  std::unique_ptr<base::TStream> dest_;
  int64_t destSize_ = 0;
  std::string tempFileName_;
  std::string volumeDirectory_;
  std::string volumeName_;
  std::array<int, kUniqueIDCount> uniqueIDIndex_{};
};

}  // namespace archive

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/StringList.h"
#include "model/CompressOptions.h"
#include "model/FileRelated.h"
#include "model/Parameters.h"

namespace model {

class TCustomInstallFile;

// A file-related object that holds install files and further file containers. It drives the
// three operations over its subtree: compressing (build mode), installing (InstallObjects) and
// plain copying from the source directories. During an operation it turns the information events
// of its files into its own events and dialog calls, rewrites the progress totals of each event
// for its own level and passes the event on to its container.
class TFileContainer : public TFileRelated {
 public:
  explicit TFileContainer(base::TComponent* owner);
  ~TFileContainer() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool AllowChangeDir() const { return allowChangeDir_; }
  void SetAllowChangeDir(bool allow) { allowChangeDir_ = allow; }
  bool AllowChoice() const { return allowChoice_; }
  void SetAllowChoice(bool allow) { allowChoice_ = allow; }
  const base::TStringList& Description() const { return description_; }
  // Copies the lines.
  void SetDescription(const base::TStringList& description) { description_.Assign(description); }
  std::vector<std::string> DescriptionItems() const { return description_.Items(); }
  void SetDescriptionItems(const std::vector<std::string>& lines) { description_.SetItems(lines); }
  const std::string& GroupName() const { return groupName_; }
  void SetGroupName(const std::string& groupName) { groupName_ = groupName; }

  // Bytes of the current operation, computed at its start.
  int64_t TotalSize() const { return totalSize_; }
  // Bytes of the files finished in the current operation.
  int64_t BytesDone() const { return bytesDone_; }
  TContainerOperation Operation() const { return operation_; }

  TInstallFileStatusEvent OnStatus;
  TInstallFileNewDiskEvent OnNewDisk;
  TInstallFileNotifyEvent OnReplacing;
  TInstallContainerNotifyEvent OnBeforeInstallObjects;
  // Always fired at the end of InstallObjects, also when it failed.
  TAfterInstallObjectsEvent OnAfterInstallObjects;

  int32_t RegisteredType() const override { return kFileContainerType; }
  // Checks the parameter object of the events it handles (IEFileContainer), reacts to them and
  // forwards every event to the container; outside an operation it ignores the event entirely.
  void DoInformationEventControl(TInstallContainer* sender, int32_t eventCode,
                                 base::TPersistent* po) override;
  // Installs the subtree: reads the archive information, computes the totals, processes the
  // installable helpers; the end (ccOperationDone, OnAfterInstallObjects) runs even on failure.
  void InstallObjects() override;

  // Lets OnNewDisk answer a volume request; an answer marks the file (Tag 1) so that it asks
  // nobody else.
  virtual void DoNewDisk(TCustomInstallFile* file, TDiskParameter& disk);
  virtual void DoReplacing(TCustomInstallFile* file);
  virtual void DoStatus(TCustomInstallFile* file, TFileStatusParameter& status);
  // Bytes of the included install files (a ".ZIP" file counts by its Tag) and, with recursive,
  // of the included sub-containers.
  virtual int64_t CalculateSize(bool includeAll, bool recursive);
  // opCompressing compresses with no options, opInstalling processes, opCopying copies;
  // Operation is none afterwards, also on failure.
  virtual void Execute(TContainerOperation operation);
  // Copies the subtree's files from their source directories, without archives.
  virtual void CopyFiles();
  // Destroys the install files.
  virtual void ClearFiles();
  // Builds the archives of the subtree (build mode). Raises IEFileContainer before changing
  // anything when both force options are given.
  virtual void Compress(TCompressOptions options);
  // The first install file whose source (IncludeFromDir\FileName) is sourcePath, ignoring case.
  virtual TCustomInstallFile* FindFile(const std::string& sourcePath) const;
  virtual int64_t CalculateCompressedSize(bool includeAll);
  // The recorded local copy; raises IEFileContainer when nothing was downloaded.
  virtual std::string GetLocalArchivePath();
  virtual int64_t DirectSize(bool includeAll) { return CalculateSize(includeAll, false); }
  virtual int64_t SubtreeSize(bool includeAll) { return CalculateSize(includeAll, true); }
  // Size, date, version and compressed size of every file of the subtree from its archive.
  virtual void ReadArchiveInfo();
  // Size, date and version of every file of the subtree from its source file.
  virtual void ReadSourceInfo();
  // Outside a traditional distribution: some included net file has no net location of its own.
  virtual bool HasUnlocatedNetFiles();

  int FileCount() const;
  TCustomInstallFile* Files(int index) const;
  // Some install file (included or not) has Net set.
  bool HasNetFiles() const;

 protected:
  void SetOperation(TContainerOperation operation) { operation_ = operation; }
  // Starts the counters of an operation.
  void StartTotals(int64_t totalSize);

 private:
  void HandleStatusEvent(base::TPersistent* po);
  void HandleNewDiskEvent(base::TPersistent* po);
  void HandleDownloadStatusEvent(base::TPersistent* po);
  void HandleFileEndEvent(base::TPersistent* po);
  // Rewrites the total fields of status for this level, bytesOfFile being done of the current file.
  void RewriteTotals(TFileStatusParameter& status, int64_t bytesOfFile) const;
  void CheckEventParameter(int32_t eventCode, base::TPersistent* po) const;
  void RunCompress(TCompressOptions options);
  void CompressHelper(TFileRelated& helper, TCompressOptions options, const std::string& buildDir);
  // Compresses the helpers from first on that go into this container's own archive as plain
  // files, together in one archive call, and returns how many; 0 when fewer than two do.
  int CompressTogetherFrom(int first, TCompressOptions options);

  bool allowChangeDir_ = true;
  bool allowChoice_ = true;
  base::TStringList description_;
  std::string groupName_;
  int64_t totalSize_ = 0;
  int64_t bytesDone_ = 0;
  TContainerOperation operation_ = TContainerOperation::opNone;
};

}  // namespace model

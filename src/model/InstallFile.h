#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/FileStats.h"
#include "archive/OverwriteType.h"
#include "base/DateTime.h"
#include "base/FileStream.h"
#include "model/FileRelated.h"
#include "model/InstallTypes.h"

namespace archive {
class TVornCompress;
}

namespace model {

using archive::TOverwriteType;

// What kind of file an install file is; a DLL kind sets the overwrite mode, the shared-DLL count
// and the destination that suit it.
enum class TInstallFileType : uint8_t {
  iftNormal,
  iftJustADLL,
  iftApplicationSpecificDLL,
  iftVendorSharedDLL,
  iftSystemWideDLL,
};

// Value names for the project text.
const base::TEnumInfo& InstallFileTypeNames();

// One file of the product: where it comes from on the build machine (IncludeFromDir + FileName),
// where it goes on the target (DestDirType + DestDir + DestName), how an existing file there is
// treated (OverwriteMode), what is registered afterwards (help file, shared-DLL count,
// self-registering server) and which archive member (UniqueID) holds its data. Install files are
// the leaves of the tree: their container is a file container, which installs, copies and
// compresses them; their progress, disk requests and replace notices travel up as information
// events.
class TCustomInstallFile : public TFileRelated {
 public:
  explicit TCustomInstallFile(base::TComponent* owner);
  ~TCustomInstallFile() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Source and destination. Outside loading every writer below goes through SetFileProperties,
  // which applies the rules that tie the properties together; while loading they only store.
  const std::string& FileName() const { return fileName_; }
  virtual void SetFileName(const std::string& fileName);
  const std::string& IncludeFromDir() const { return includeFromDir_; }
  virtual void SetIncludeFromDir(const std::string& includeFromDir);
  const std::string& DestName() const { return destName_; }
  virtual void SetDestName(const std::string& destName);
  TInstallFileType FileType() const { return fileType_; }
  virtual void SetFileType(TInstallFileType fileType);
  bool ActiveX() const { return activeX_; }
  virtual void SetActiveX(bool activeX);
  void SetDestDir(const std::string& destDir) override;
  void SetDestDirType(TCustomPathSpecifier* specifier) override;
  void SetContainer(TInstallContainer* container) override;

  TOverwriteType OverwriteMode() const { return overwriteMode_; }
  void SetOverwriteMode(TOverwriteType mode) { overwriteMode_ = mode; }
  bool RegisterAsHelp() const { return registerAsHelp_; }
  void SetRegisterAsHelp(bool registerAsHelp) { registerAsHelp_ = registerAsHelp; }
  bool UpdateDLLCounter() const { return updateDLLCounter_; }
  void SetUpdateDLLCounter(bool update) { updateDLLCounter_ = update; }
  bool RunAfterInstall() const { return runAfterInstall_; }
  void SetRunAfterInstall(bool run) { runAfterInstall_ = run; }

  // The archive member of the file. Stored in the project (as "UniqueID"); the writer only
  // stores, Loaded reserves the stored number.
  int32_t UniqueID() const { return uniqueID_; }
  void SetUniqueID(int32_t uniqueID) { uniqueID_ = uniqueID; }

  // What is known of the file, from its archive or its source.
  int64_t Size() const { return size_; }
  void SetSize(int64_t size) { size_ = size; }
  base::TDateTime Date() const { return date_; }
  void SetDate(base::TDateTime date) { date_ = date; }
  // At most 20 characters.
  const std::string& Version() const { return version_; }
  void SetVersion(const std::string& version);
  int64_t CompressedSize() const { return compressedSize_; }
  void SetCompressedSize(int64_t size) { compressedSize_ = size; }

  // The last install of the file: it was (being) written, and the destination was in use so
  // that it is replaced at the next restart.
  bool DoInstall() const { return doInstall_; }
  bool ReplacedInUse() const { return replacedInUse_; }
  TContainerOperation Operation() const { return operation_; }

  // Build marks: 2 once compressed in this build (the installer clears it before a build), set
  // when the container placed the file in a net archive, and the archive it went into last.
  uint8_t CompressMark() const { return compressMark_; }
  void SetCompressMark(uint8_t mark) { compressMark_ = mark; }
  bool NetArchiveMark() const { return netArchiveMark_; }
  void SetNetArchiveMark(bool mark) { netArchiveMark_ = mark; }
  const std::string& CompressedInto() const { return compressedInto_; }

  TInstallFileNotifyEvent OnBeforeInstall;
  TInstallFileNotifyEvent OnAfterInstall;
  TInstallFileNotifyEvent OnBeforeCopy;
  TInstallFileNotifyEvent OnAfterCopy;
  TInstallFileNotifyEvent OnBeforeCompress;
  TInstallFileNotifyEvent OnAfterCompress;
  TInstallFileNotifyEvent OnReplacing;
  // Archive progress of this file.
  TInstallFileStatusEvent OnStatus;
  // This file needs another volume; the handler may change the directory it is looked for in.
  TInstallFileNewDiskEvent OnNewDisk;

  int32_t RegisteredType() const override { return kInstallFileType; }
  // The install of the file: the before events (a silent abort cancels the file), the overwrite
  // decision, the replacement of a file in use, the extraction and the registrations.
  void InstallObjects() override;
  // Registers the server after the restart that replaced it.
  void ContinueAfterReboot() override;
  // Lists the file under the product's uninstall key: servers under "ActiveX", other files under
  // the first "Files" key that can be read and written.
  void WriteUninstallInfo(const std::string& key) override;
  // While installing from a net distribution, the local copy of the file's own archive or of its
  // container's; otherwise the archive path of the file-related object.
  std::string GetArchiveFilePath() override;
  void Loaded() override;

  // The archive component's abort handler: raises EAIUserAbort, which ends the installation.
  virtual void UserAborted(base::TPersistent* sender);
  // Registration of a self-registering server (DLL or OCX through DllRegisterServer, EXE through
  // "/REGSERVER"); errors are IECustomInstallFile.
  virtual void RegisterDllServer();
  virtual void RegisterExeServer();
  // Prepares the destination for the new file. A file in use there is kept; the new one is
  // written beside it as NAME.1 (NAME.2 ...) and moved over it at the next restart.
  virtual void ReplaceInUse();
  // opCompressing compresses, opInstalling processes, opCopying copies; Operation is none
  // afterwards even on failure.
  virtual void Execute(TContainerOperation operation);
  // Adds the file to the archive its container chose (build mode).
  virtual void Compress();
  // Whether Compress would only add the file to its archive in lzcOnlyAdd mode, with no handler
  // of its own around it, so that it can be added together with its neighbours.
  bool CanCompressTogether();
  // Compresses files as the Compress of each would, one after another, with the events in the
  // same order, but through one archive call: the archive's directory is read once, and the
  // members are deflated on all cores. The files must CanCompressTogether into one archive.
  static void CompressTogether(const std::vector<TCustomInstallFile*>& files);
  // Copies the source file to the destination without an archive.
  virtual void Copy();
  // Size, date, version and compressed size from the archive directory; once per run.
  virtual void ReadInfoFromArchive();
  // Size, date and version from the source file; raises IECustomInstallFile when it cannot be
  // opened.
  virtual void ReadSourceInfo();
  // The source file's version information declares "OLESelfRegister" in its first string table.
  virtual bool HasOLESelfRegister();
  // Raises the use count of the destination under SharedDLLs (the short name's value when it
  // exists, else the long name's). False is never returned; a failing write raises.
  virtual bool IncrementSharedCount();

  // RegisterExeServer for an ".EXE" FileName, RegisterDllServer otherwise.
  void RegisterServer();
  // The file gets an archive of its own in net distributions, to be compared before the
  // container's whole archive is fetched: it has a net location or compares versions or dates.
  bool NeedsOwnArchive() const;
  // The name part of DestName, or, when DestName is blank, of the member's stored name (the
  // source path): the name the file is installed under.
  std::string DestinationName() const;
  // The destination directory with a trailing backslash, then DestinationName.
  std::string DestinationFile();
  // IncludeFromDir with a trailing backslash, then FileName.
  std::string SourceFile() const;

  // Handlers for the archive component's events.
  void ArchiveStatus(archive::TVornCompress& sender, const archive::TlzhFileStats& fileStats);
  void NewDiskRequest(archive::TVornCompress& sender, int diskNumber, std::string& path);

 protected:
  // Applies the property rules with the new value of one property and the current values of the
  // others, then stores them.
  void SetFileProperties(TInstallContainer* container, std::string includeFromDir, std::string fileName,
                         std::string destDir, std::string destName, TCustomPathSpecifier* destDirType,
                         TInstallFileType fileType, bool activeX);
  // CreateFromFile's work: IncludeFromDir and FileName from path, through their writers.
  void AssignSourcePath(const std::string& path);

 private:
  void SendInformationEvent(int32_t eventCode, base::TPersistent* po);
  void Keep();
  // The installation log's account of the file: what the destination held before it was decided
  // on (its version and date; nothing when there was no file), and what the run did with it.
  // stamp is the destination's, as read for the decision.
  void NotePreviousFile(const std::string& destination, const std::optional<base::TFileStamp>& stamp);
  void LogFileAction(const char* action);
  void ExtractFromArchive();
  void ExtractWith(archive::TVornCompress& component);
  void ExtractAndReplace(archive::TVornCompress& component, const std::string& directory);
  void HookArchiveEvents(archive::TVornCompress& component);
  void RegisterAfterInstall();
  void RegisterServerOrCollect();
  void WriteServerUninstallEntry(const std::string& key);
  void WriteFileUninstallEntry(const std::string& key);
  // The archive ReadInfoFromArchive reads; nothing when the container has no local copy yet.
  std::optional<std::string> InfoArchivePath();
  void ReadInfoFrom(const std::string& archivePath);
  // Raises the blank-destination error unless the destination file exists.
  void CheckServerDestination();
  // Where the file is once the installation is complete: a file replaced in use is written
  // under a temporary DestName, yet is registered and listed under the name it takes at the
  // restart.
  std::string InstalledFile();

  std::string fileName_;
  std::string includeFromDir_;
  std::string destName_;
  TInstallFileType fileType_ = TInstallFileType::iftNormal;
  bool activeX_ = false;
  TOverwriteType overwriteMode_ = TOverwriteType::owAlways;
  bool registerAsHelp_ = false;
  bool updateDLLCounter_ = false;
  bool runAfterInstall_ = false;

  int32_t uniqueID_ = 0;
  // The number this file holds in the process-wide map, or -1.
  int32_t heldUniqueID_ = -1;
  int64_t size_ = 0;
  base::TDateTime date_ = 0;
  std::string version_;
  int64_t compressedSize_ = 0;
  bool doInstall_ = false;
  bool replacedInUse_ = false;
  // DestName before the replacement in use renamed it.
  std::string nameInUse_;
  // The version and date of the file the destination held, for the log; unset when it held none.
  std::optional<std::pair<std::string, std::string>> previousFile_;
  TContainerOperation operation_ = TContainerOperation::opNone;
  uint8_t compressMark_ = 0;
  bool netArchiveMark_ = false;
  std::string compressedInto_;
};

// The published install file of a setup project (the tree's own properties Include, InstallTypes,
// Order, Container, DestDir and DestDirType are published by its base classes).
class TInstallFile : public TCustomInstallFile {
 public:
  explicit TInstallFile(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A new file owned by owner whose source is path (IncludeFromDir and FileName through their
  // writers). On failure (a duplicate source) nothing is left behind.
  static TInstallFile* CreateFromFile(base::TComponent* owner, const std::string& path);
  // CreateFromFile, then Container := container through its writer.
  static TInstallFile* CreateInContainer(base::TComponent* owner, TInstallContainer* container,
                                         const std::string& path);
};

// Whether a server registration error is raised at once (true when the program starts) or the
// file is collected on FailedRegistrations for a second attempt at the end of the run (the
// installer's run switches it off).
bool RaiseRegistrationErrorsAtOnce();
void SetRaiseRegistrationErrorsAtOnce(bool raiseAtOnce);

}  // namespace model

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "archive/CompressionLevel.h"
#include "model/InstallContainer.h"
#include "net/NetInstallLocation.h"

namespace model {

class TCustomPathSpecifier;

// An install object that owns an archive location: where its compressed data lives
// (ArchiveFileType + ArchiveFile), whether it is fetched from a net location, and which local
// copy of a fetched archive it uses. The local copy is recorded in the registry per component
// name, so that an installation interrupted by a restart finds its downloads again.
class TFileRelated : public TInstallObject {
 public:
  explicit TFileRelated(base::TComponent* owner);
  ~TFileRelated() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  archive::TlzhCommand AddToArchive() const { return addToArchive_; }
  void SetAddToArchive(archive::TlzhCommand command) { addToArchive_ = command; }
  const std::string& ArchiveFile() const { return archiveFile_; }
  // Discarded (ArchiveFile becomes empty) while ArchiveFileType names the container's or the
  // main archive, which need no relative part.
  virtual void SetArchiveFile(const std::string& archiveFile);
  TCustomPathSpecifier* ArchiveFileType() const { return archiveFileType_; }
  // Validates the specifier for this component (outside loading) and empties ArchiveFile when it
  // names the container's or the main archive.
  virtual void SetArchiveFileType(TCustomPathSpecifier* specifier);
  bool Net() const { return net_; }
  virtual void SetNet(bool net) { net_ = net; }
  net::TCustomNetInstallLocation* NetLocation() const { return netLocation_; }
  virtual void SetNetLocation(net::TCustomNetInstallLocation* location);
  const std::string& LocalFile() const { return localFile_; }
  void SetLocalFile(const std::string& localFile) { localFile_ = localFile; }
  bool InfoRead() const { return infoRead_; }

  net::TDataReceivedEvent OnDataReceived;

  // A block of the archive arrived from the net location: reported through OnDataReceived, to
  // the dialogs (ccDownloadStatus) and up the tree (ieDownloadStatus).
  virtual void DoDataReceived(base::TPersistent* sender, const std::string& fileName, int32_t bytes,
                              int32_t totalBytes, int32_t fileSize, const uint8_t* buffer);
  // Fetches "<Name>.1" from the net location into a fresh temporary file (LocalFile) unless a
  // local copy is recorded already, and records it. A user abort deletes the partial file and
  // raises EAIUserAbort.
  virtual void DownloadArchiveFile();
  virtual bool HasLocalArchive();
  // Records path as this component's local copy; registry errors are ignored.
  virtual void SaveLocalFile(const std::string& path);
  // ArchiveFileType's expansion followed directly by ArchiveFile (or ArchiveFile alone), without
  // trailing backslash.
  virtual std::string GetArchiveFilePath();

  // The recorded local copy of the archive when there is one and the file exists.
  std::optional<std::string> RecordedLocalFile() const;
  // The own NetLocation, else the container's (install files in a file container), else the
  // installer's; nullptr when there is none.
  net::TCustomNetInstallLocation* GetNetLocation() const;
  // The folder of the build directory that holds the archives of the net location: the cleaned
  // host name, "\" and the cleaned directory (or the protocol's root). Raises
  // IEFileRel_NoNetLocation without a net location.
  std::string NetArchiveFolder() const;

  // Outside loading, a file-related container makes ArchiveFileType the standard
  // psContainerArchiveFile; another container clears a psContainerArchiveFile type.
  void SetContainer(TInstallContainer* container) override;
  void Loaded() override;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
  void SetInfoRead(bool infoRead) { infoRead_ = infoRead; }
  // Field writes that bypass the writers (no validation, no side effects).
  void StoreArchiveFileType(TCustomPathSpecifier* specifier);
  void StoreArchiveFile(const std::string& archiveFile) { archiveFile_ = archiveFile; }

 private:
  archive::TlzhCommand addToArchive_ = archive::TlzhCommand::lzcOverwrite;
  std::string archiveFile_;
  TCustomPathSpecifier* archiveFileType_ = nullptr;
  bool net_ = true;
  net::TCustomNetInstallLocation* netLocation_ = nullptr;
  std::string localFile_;
  bool infoRead_ = false;
  bool archiveFileTypeAssigned_ = false;
  bool archiveFileTypeDefaulted_ = false;
};

// True when specifier names the container's or the installer's archive (TpsContainerArchiveFile,
// TpsMainArchiveFile).
bool IsArchiveFileSpecifier(const TCustomPathSpecifier* specifier);

}  // namespace model

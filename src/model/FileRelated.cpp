/*
 * Keeps where a component's archive lives and obtains a local copy of it when it comes from a net
 * location. The archive path is the expanded type followed by ArchiveFile, and the setters keep
 * ArchiveFile empty while the type already names a whole archive. DownloadArchiveFile reuses a
 * recorded copy or fetches, checks and records a new one, reporting blocks up the container tree.
 * Loading bypasses most setter rules, and Loaded settles the defaults afterwards.
 */
#include "model/FileRelated.h"

#include <algorithm>
#include <cstdint>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "model/ArchiveCheck.h"
#include "model/FileContainer.h"
#include "model/InstallFile.h"
#include "model/InstallRecord.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "net/NetLocations.h"
#include "platform/RegistryRoutines.h"
#include "platform/TempFiles.h"

namespace model {

namespace {

constexpr int kLocalMachine = 4;
// Reading and writing the record share this value name; changing it would make existing records
// unfindable.
constexpr const char* kLocalFileValue = "LocalFile";
// Temporary names are made with this extension and recorded names are checked against it, so both
// must use the same one.
constexpr const char* kLocalFileExtension = ".1";

}  // namespace

// Null counts as no archive specifier, so callers need not test for it.
bool IsArchiveFileSpecifier(const TCustomPathSpecifier* specifier) {
  return specifier != nullptr && (specifier->InheritsFrom(TpsContainerArchiveFile::StaticClassInfo()) ||
                                  specifier->InheritsFrom(TpsMainArchiveFile::StaticClassInfo()));
}

TFileRelated::TFileRelated(base::TComponent* owner) : TInstallObject(owner) {
  SetInstallable(true);
}

TFileRelated::~TFileRelated() = default;

const base::TClassInfo& TFileRelated::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TFileRelated>("TFileRelated", &TInstallObject::StaticClassInfo()).Build();
  return info;
}

// While loading, the text is stored whatever the type is; the rule applies to later assignments.
void TFileRelated::SetArchiveFile(const std::string& archiveFile) {
  if (!IsLoading() && IsArchiveFileSpecifier(archiveFileType_)) {
    archiveFile_.clear();
    return;
  }
  archiveFile_ = archiveFile;
}

void TFileRelated::SetArchiveFileType(TCustomPathSpecifier* specifier) {
  // Set even for null and during loading, so that Loaded can tell an explicit choice from the
  // default made by SetContainer.
  archiveFileTypeAssigned_ = true;
  if (!IsLoading() && specifier != nullptr) {
    // Validation comes before the change, so a specifier that is refused leaves the old type and
    // ArchiveFile in place.
    specifier->Validate(this);
    if (IsArchiveFileSpecifier(specifier)) archiveFile_.clear();
  }
  StoreArchiveFileType(specifier);
}

// Links made by FreeNotification stay when the reference changes: another reference (DestDirType)
// may need the same link, and a stale one only delivers a notification nobody matches.
void TFileRelated::StoreArchiveFileType(TCustomPathSpecifier* specifier) {
  archiveFileType_ = specifier;
  if (specifier != nullptr) specifier->FreeNotification(this);
}

void TFileRelated::SetNetLocation(net::TCustomNetInstallLocation* location) {
  netLocation_ = location;
  if (location != nullptr) location->FreeNotification(this);
}

// Drops references to a component that is being removed, so neither pointer outlives its object.
// Both are tested, independently of each other.
void TFileRelated::Notification(base::TComponent* component, base::TOperation operation) {
  if (operation == base::TOperation::opRemove) {
    if (component == netLocation_) SetNetLocation(nullptr);
    if (component == archiveFileType_) archiveFileType_ = nullptr;
  }
  TInstallObject::Notification(component, operation);
}

std::string TFileRelated::GetArchiveFilePath() {
  // The parts are joined without a separator, so the expansion or ArchiveFile must supply the
  // backslash.
  std::string path =
      archiveFileType_ != nullptr ? archiveFileType_->Expand(this) + archiveFile_ : archiveFile_;
  return base::RemoveBackslash(path);
}

void TFileRelated::SetContainer(TInstallContainer* container) {
  // Compared before the inherited call, after which Container() would already be the new one.
  const bool changes = container != Container();
  TInstallObject::SetContainer(container);
  if (IsLoading() || !changes) return;
  if (dynamic_cast<TFileRelated*>(container) != nullptr) {
    // Stored directly instead of through SetArchiveFileType, which would mark the type as
    // explicitly assigned and keep Loaded from withdrawing this default.
    StoreArchiveFileType(StandardPathSpecifiers().FindSpecifier(TpsContainerArchiveFile::StaticClassInfo()));
    archiveFile_.clear();
    if (model::IsDesigning(this)) archiveFileTypeDefaulted_ = true;
  } else if (archiveFileType_ != nullptr &&
             archiveFileType_->InheritsFrom(TpsContainerArchiveFile::StaticClassInfo())) {
    StoreArchiveFileType(nullptr);
  }
}

void TFileRelated::Loaded() {
  TInstallObject::Loaded();
  // A default from SetContainer that the loaded data did not confirm is taken back, leaving no
  // type.
  if (archiveFileTypeDefaulted_ && !archiveFileTypeAssigned_) SetArchiveFileType(nullptr);
  archiveFileTypeDefaulted_ = false;
  if (auto recorded = RecordedLocalFile()) localFile_ = *recorded;
}

// The local copy is recorded under the installation record, which only exists during an
// installation; without one there is nothing to look up and nowhere to record (a key at the
// root of HKEY_LOCAL_MACHINE would outlive every clean-up).
std::optional<std::string> TFileRelated::RecordedLocalFile() const {
  const std::string name(base::Trim(Name()));
  // Without a name, or outside a recorded installation, the result is empty before the registry is
  // touched.
  if (name.empty() || InstallRecordKey().empty()) return std::nullopt;
  std::optional<std::string> value = platform::TryReadRegString(
      kLocalMachine, base::AddBackslash(InstallRecordKey()) + name, kLocalFileValue);
  if (value) value = std::string(base::Trim(*value));
  // Only a download of the installer's own is taken again; a record naming anything else is damaged,
  // and the archive is fetched anew.
  if (!value || !platform::IsInstallerTemporaryName(*value, kLocalFileExtension) || !base::FileExists(*value))
    return std::nullopt;
  return value;
}

// A LocalFile that is already set counts without a look at the disk; only the recorded copy is
// checked for existence.
bool TFileRelated::HasLocalArchive() {
  if (!base::Trim(localFile_).empty()) return true;
  return RecordedLocalFile().has_value();
}

void TFileRelated::SaveLocalFile(const std::string& path) {
  const std::string name(base::Trim(Name()));
  // The same name and key conditions as in RecordedLocalFile, so nothing is written that could not
  // be looked up again.
  if (name.empty() || base::Trim(path).empty() || InstallRecordKey().empty()) return;
  try {
    platform::WriteRegString(kLocalMachine, base::AddBackslash(InstallRecordKey()) + name, kLocalFileValue,
                             path);
  } catch (const base::Exception&) {
    // Without the record the archive is downloaded again after a restart; nothing is lost.
  }
}

// An install file asks its file container, which answers with its own location or the installer's.
// In any other container the file gets null, not the installer's location.
net::TCustomNetInstallLocation* TFileRelated::GetNetLocation() const {
  if (netLocation_ != nullptr) return netLocation_;
  if (InheritsFrom(TCustomInstallFile::StaticClassInfo())) {
    auto* container = dynamic_cast<TFileContainer*>(Container());
    return container != nullptr ? container->GetNetLocation() : nullptr;
  }
  return net::InstallerNetLocation();
}

// The build writes network archives under this folder and the download looks its manifest name up
// under it, so both depend on the same result. Host srv with directory pub gives srv\pub; with no
// directory and FTP it gives srv\FTP Root directory.
std::string TFileRelated::NetArchiveFolder() const {
  const net::TCustomNetInstallLocation* location = GetNetLocation();
  if (location == nullptr)
    throw IEFileRel_NoNetLocation("Could not find a net install location for %s", {Name()});
  const net::TCustomLoginInformation& login = location->LoginInformation();
  const std::string host = base::SafeFileName(login.Hostname());
  if (!base::Trim(login.Directory()).empty()) return host + "\\" + base::SafeFileName(login.Directory());
  return host + "\\" +
         (login.Protocol() == net::TInternetProtocol::ipFTP ? "FTP Root directory" : "HTTP Root directory");
}

void TFileRelated::DownloadArchiveFile() {
  if (auto recorded = RecordedLocalFile()) {
    localFile_ = *recorded;
    return;
  }
  net::TCustomNetInstallLocation* location = GetNetLocation();
  if (location == nullptr) throw base::Exception("Could not find a net install location for %s", {Name()});
  if (!net::IsFilledIn(location->LoginInformation())) {
    // The message depends on whose login is incomplete: this component's own NetLocation, or one
    // inherited from the container or installer.
    if (netLocation_ != nullptr) {
      throw IEFileRelated(
          "%s could not install itself because the TNetLocation component's properties, in the NetLocation "
          "property, have not been filled in",
          {Name()});
    }
    throw IEFileRelated(
        "%s could not install itself because the LoginInformation property of the TInstall component has not "
        "been properly filled in",
        {Name()});
  }
  // The archive as the build listed it in the setup's manifest; a name that is not listed fails
  // before anything is fetched.
  const std::string listedName = base::JoinPath(NetArchiveFolder(), Name() + ".1");
  const std::optional<int64_t> expectedSize = ExpectedDownloadSize(listedName);
  localFile_ = platform::UnusedTemporaryName(kLocalFileExtension);
  // The callback captures this component, so it has to be detached again when the download ends,
  // which finish does on both paths.
  location->SetDownloadDataReceived([this](base::TPersistent* sender, const std::string& fileName,
                                           int32_t bytes, int32_t totalBytes, int32_t fileSize,
                                           const uint8_t* buffer) {
    DoDataReceived(sender, fileName, bytes, totalBytes, fileSize, buffer);
  });
  // Runs after success and failure alike. On a user abort it removes the partial file itself and
  // throws EAIUserAbort, which takes the place of any error from the download.
  auto finish = [this, location] {
    location->SetDownloadDataReceived(nullptr);
    if (net::DownloadAbort()) {
      base::DeleteFile(localFile_);
      localFile_.clear();
      throw base::EAIUserAbort();
    }
  };
  // A download that failed or does not match the manifest is not kept for a later run.
  auto drop = [this] {
    base::DeleteFile(localFile_);
    localFile_.clear();
  };
  try {
    location->Download(Name() + ".1", localFile_, expectedSize);
  } catch (...) {
    // Called before drop so that an abort is reported as such; only when there was none does the
    // original error continue.
    finish();
    drop();
    throw;
  }
  finish();
  // The content is checked before the file is recorded, so a later run cannot pick up a copy that
  // failed the check.
  try {
    CheckDownload(localFile_, listedName);
  } catch (...) {
    drop();
    throw;
  }
  // At design time the file is used but not recorded.
  if (!model::IsDesigning(this)) SaveLocalFile(localFile_);
}

void TFileRelated::DoDataReceived(base::TPersistent* /*sender*/, const std::string& fileName, int32_t bytes,
                                  int32_t totalBytes, int32_t fileSize, const uint8_t* buffer) {
  TDownloadStatusParameter status;
  status.Bytes = bytes;
  status.FileName = fileName;
  status.FileSize = fileSize;
  status.TotalBytes = totalBytes;
  // Multiplying as double avoids 32-bit overflow, which would begin above about 21 million bytes.
  // For example, 512 of 2048 bytes gives 25 percent.
  status.PercentDone =
      base::ClampToInt32(base::RoundedRatio(static_cast<double>(totalBytes) * 100.0, fileSize));
  // The component's own handler is told first, then the dialogs, then the parent container, which
  // checks the parameter and passes it further up.
  if (OnDataReceived) OnDataReceived(this, fileName, bytes, totalBytes, fileSize, buffer);
  SendComponentCall(this, ccDownloadStatus, &status);
  if (Container() != nullptr) Container()->DoInformationEventControl(this, ieDownloadStatus, &status);
}

}  // namespace model

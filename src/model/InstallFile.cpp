/*
 * Describes a file to be installed: where it comes from, where it goes and which number ties it to
 * its archive member. IncludeFromDir and FileName give the source, while the inherited destination
 * path and DestName give the target. Each file enters the process-wide file list and takes a
 * number on construction, swaps that number for the stored one in Loaded, and gives up both on
 * destruction. Execute turns an operation into the matching method call, and information events go
 * up to the container.
 */
#include "model/InstallFile.h"

#include <memory>

#include "base/ClassBuilder.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "model/PathSpecifier.h"
#include "model/Registries.h"
#include "model/UniqueIdMap.h"

namespace model {

namespace {

constexpr size_t kVersionCharacters = 20;

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
  // A character is one byte plus the continuation bytes (10xxxxxx) after it, so the cut never
  // splits one. For the bytes 61 C3 A9 62 and count 2, end goes to 1 and then 3, which keeps "aé".
  size_t end = 0;
  for (size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// One flag for the whole process, true until set otherwise; the reference lets the reader and the
// writer below share it.
bool& RaiseAtOnce() {
  static bool raiseAtOnce = true;
  return raiseAtOnce;
}

}  // namespace

const base::TEnumInfo& InstallFileTypeNames() {
  static const base::TEnumInfo info{
      "TInstallFileType",
      {"iftNormal", "iftJustADLL", "iftApplicationSpecificDLL", "iftVendorSharedDLL", "iftSystemWideDLL"}};
  return info;
}

bool RaiseRegistrationErrorsAtOnce() {
  return RaiseAtOnce();
}

void SetRaiseRegistrationErrorsAtOnce(bool raiseAtOnce) {
  RaiseAtOnce() = raiseAtOnce;
}

TCustomInstallFile::TCustomInstallFile(base::TComponent* owner) : TFileRelated(owner) {
  // A container starts as not installable, and InstallObjects would then skip the file.
  SetInstallable(true);
  SetInclude(true);
  SetNet(false);
  AllInstallFiles().Add(this);
  bool taken = false;
  uniqueID_ = UniqueIdMap().Take(taken);
  // heldUniqueID_ is the number this file has to give back, kept apart from uniqueID_, which may
  // equal a number that another file holds.
  if (taken) heldUniqueID_ = uniqueID_;
}

TCustomInstallFile::~TCustomInstallFile() {
  // Both lists hold plain pointers, so the file must leave them before it is gone.
  FailedRegistrations().Remove(this);
  AllInstallFiles().Remove(this);
  UniqueIdMap().Release(heldUniqueID_);
}

const base::TClassInfo& TCustomInstallFile::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TCustomInstallFile>("TCustomInstallFile", &TFileRelated::StaticClassInfo()).Build();
  return info;
}

// The number the constructor took while the project was read is given back, and the stored one
// is held instead.
void TCustomInstallFile::Loaded() {
  TFileRelated::Loaded();
  // Released before reserving, so a file whose stored number equals the one it holds can reserve
  // it again. If the constructor took 7 and the project stores 3, 7 becomes free and 3 is held.
  // When Reserve fails, UniqueID stays 3 but -1 is held, and destroying this file does not free
  // the number of the other.
  UniqueIdMap().Release(heldUniqueID_);
  heldUniqueID_ = UniqueIdMap().Reserve(uniqueID_) ? uniqueID_ : -1;
}

void TCustomInstallFile::SetVersion(const std::string& version) {
  // Text beyond 20 characters is cut without an error; the limit counts characters, not bytes.
  version_ = FirstCharacters(version, kVersionCharacters);
}

void TCustomInstallFile::AssignSourcePath(const std::string& path) {
  // The reverse of SourceFile: "C:\Src\a.dll" becomes IncludeFromDir "C:\Src" and FileName
  // "a.dll".
  SetIncludeFromDir(base::RemoveBackslash(base::ExtractFilePath(path)));
  SetFileName(base::ExtractFileName(path));
}

bool TCustomInstallFile::NeedsOwnArchive() const {
  // One condition is enough: a NetLocation, or an overwrite mode that goes by version, date or
  // both. With owAlways and no NetLocation the answer is false.
  return NetLocation() != nullptr || overwriteMode_ == TOverwriteType::owVersion ||
         overwriteMode_ == TOverwriteType::owDate || overwriteMode_ == TOverwriteType::owVersionDate;
}

// The archive component names what it extracts the same way, so the file that is compared,
// replaced and registered is the one the extraction wrote.
std::string TCustomInstallFile::DestinationName() const {
  // A DestName of blanks counts as empty, and the source name is used. A directory inside DestName
  // is dropped: "sub\b.dll" gives "b.dll".
  return base::ExtractFileName(base::Trim(destName_).empty() ? SourceFile() : destName_);
}

std::string TCustomInstallFile::DestinationFile() {
  // GetDestinationPath returns no trailing backslash, so one is added before the name.
  return base::AddBackslash(GetDestinationPath()) + DestinationName();
}

std::string TCustomInstallFile::SourceFile() const {
  return base::AddBackslash(includeFromDir_) + fileName_;
}

void TCustomInstallFile::SendInformationEvent(int32_t eventCode, base::TPersistent* po) {
  // A file without a container has nobody above it, and the event is dropped.
  if (Container() != nullptr) Container()->DoInformationEventControl(this, eventCode, po);
}

void TCustomInstallFile::Execute(TContainerOperation operation) {
  try {
    switch (operation) {
      case TContainerOperation::opCompressing:
        Compress();
        break;
      case TContainerOperation::opInstalling:
        Process();
        break;
      case TContainerOperation::opCopying:
        Copy();
        break;
      case TContainerOperation::opNone:
        break;
    }
  } catch (...) {
    // Reset on failure too, so operation_ is opNone whichever way Execute ends.
    operation_ = TContainerOperation::opNone;
    throw;
  }
  operation_ = TContainerOperation::opNone;
}

TInstallFile::TInstallFile(base::TComponent* owner) : TCustomInstallFile(owner) {}

const base::TClassInfo& TInstallFile::StaticClassInfo() {
  using C = TInstallFile;
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TInstallFile", &TCustomInstallFile::StaticClassInfo())
          .Enumeration("AddToArchive", archive::LzhCommandInfo(), &C::AddToArchive, &C::SetAddToArchive,
                       static_cast<int>(archive::TlzhCommand::lzcOverwrite))
          .Boolean("ActiveX", &C::ActiveX, &C::SetActiveX, false)
          .String("ArchiveFile", &C::ArchiveFile, &C::SetArchiveFile)
          .Reference<TCustomPathSpecifier>("ArchiveFileType", &C::ArchiveFileType, &C::SetArchiveFileType)
          .String("DestName", &C::DestName, &C::SetDestName)
          .String("FileName", &C::FileName, &C::SetFileName)
          .Enumeration("FileType", InstallFileTypeNames(), &C::FileType, &C::SetFileType,
                       static_cast<int>(TInstallFileType::iftNormal))
          .String("IncludeFromDir", &C::IncludeFromDir, &C::SetIncludeFromDir)
          .Boolean("Net", &C::Net, &C::SetNet, false)
          .Reference<net::TCustomNetInstallLocation>("NetLocation", &C::NetLocation, &C::SetNetLocation)
          .Enumeration("OverwriteMode", archive::OverwriteTypeInfo(), &C::OverwriteMode, &C::SetOverwriteMode,
                       static_cast<int>(TOverwriteType::owAlways))
          .Boolean("RegisterAsHelp", &C::RegisterAsHelp, &C::SetRegisterAsHelp, false)
          .Boolean("RunAfterInstall", &C::RunAfterInstall, &C::SetRunAfterInstall, false)
          .Boolean("UpdateDLLCounter", &C::UpdateDLLCounter, &C::SetUpdateDLLCounter, false)
          // Not published, yet always stored: it ties the file to its archive member.
          .Integer("UniqueID", &C::UniqueID, &C::SetUniqueID, std::nullopt)
          .Creatable()
          .Build();
  return info;
}

TInstallFile* TInstallFile::CreateFromFile(base::TComponent* owner, const std::string& path) {
  // Held by the unique_ptr until the path is set, so a failure destroys the half-made file; after
  // release the caller gets a plain pointer.
  auto file = std::make_unique<TInstallFile>(owner);
  file->AssignSourcePath(path);
  return file.release();
}

TInstallFile* TInstallFile::CreateInContainer(base::TComponent* owner, TInstallContainer* container,
                                              const std::string& path) {
  std::unique_ptr<TInstallFile> file(CreateFromFile(owner, path));
  // SetContainer may raise, and the file is then destroyed. Outside loading it also resets the
  // destination to the container's, so a caller that wants another DestDir sets it after this
  // call.
  file->SetContainer(container);
  return file.release();
}

}  // namespace model

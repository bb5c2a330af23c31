/*
 * Changes an install file's properties so that they stay consistent with each other. While the
 * component is loading, a setter stores its value as it comes. Afterwards it passes its one new
 * value, together with the current values of the others, to SetFileProperties. That method looks
 * for a wrong container or a duplicate source, derives the dependent settings in local variables,
 * and only then stores the whole set.
 */
#include <string_view>

#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/FileContainer.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/ModelErrors.h"
#include "model/OleSelfRegister.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

namespace {

// Compares without regard to ASCII case, so "ctrl.ocx" has the extension ".OCX" here. The
// candidates carry their dot, as the result of ExtractFileExt does.
bool IsOneOf(const std::string& extension, std::initializer_list<std::string_view> extensions) {
  for (std::string_view candidate : extensions) {
    if (base::SameTextAscii(extension, candidate)) return true;
  }
  return false;
}

// A library or program whose destination decides how it is compared or counted.
bool IsBinaryExtension(const std::string& extension) {
  return extension.size() == 4 && IsOneOf(extension, {".DLL", ".OCX", ".BLL", ".EXE"});
}

// The kinds that SetFileProperties compares by version and date once a file changes to them;
// iftNormal is the one it handles that is not among them.
bool IsDllType(TInstallFileType type) {
  return type == TInstallFileType::iftJustADLL || type == TInstallFileType::iftApplicationSpecificDLL ||
         type == TInstallFileType::iftVendorSharedDLL || type == TInstallFileType::iftSystemWideDLL;
}

// The kinds that several programs may use, for which a change of type turns the shared count on.
bool IsSharedDllType(TInstallFileType type) {
  return type == TInstallFileType::iftVendorSharedDLL || type == TInstallFileType::iftSystemWideDLL;
}

}  // namespace

// Loading must bypass the derivation: a file name that arrived after a stored destination name
// would overwrite it, and a stored activeX_ would be worked out anew from the source.
void TCustomInstallFile::SetFileName(const std::string& fileName) {
  if (IsLoading()) {
    fileName_ = fileName;
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName, DestDir(), destName_, DestDirType(), fileType_,
                    activeX_);
}

void TCustomInstallFile::SetIncludeFromDir(const std::string& includeFromDir) {
  if (IsLoading()) {
    includeFromDir_ = includeFromDir;
    return;
  }
  SetFileProperties(Container(), includeFromDir, fileName_, DestDir(), destName_, DestDirType(), fileType_,
                    activeX_);
}

// The file name passed on is the current one, so the rule that copies a new file name into the
// destination name does not apply and destName is kept as given.
void TCustomInstallFile::SetDestName(const std::string& destName) {
  if (IsLoading()) {
    destName_ = destName;
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName_, DestDir(), destName, DestDirType(), fileType_,
                    activeX_);
}

void TCustomInstallFile::SetFileType(TInstallFileType fileType) {
  if (IsLoading()) {
    fileType_ = fileType;
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName_, DestDir(), destName_, DestDirType(), fileType,
                    activeX_);
}

// Turning this on makes the file a system-wide DLL, with the destination that goes with that kind.
// Turning it off leaves the type and destination as they are.
void TCustomInstallFile::SetActiveX(bool activeX) {
  if (IsLoading()) {
    activeX_ = activeX;
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName_, DestDir(), destName_, DestDirType(), fileType_,
                    activeX);
}

// Outside loading the value lasts only for iftNormal and iftJustADLL; for the other three kinds
// SetFileProperties puts the directory of the kind in its place.
void TCustomInstallFile::SetDestDir(const std::string& destDir) {
  if (IsLoading()) {
    TFileRelated::SetDestDir(destDir);
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName_, destDir, destName_, DestDirType(), fileType_,
                    activeX_);
}

void TCustomInstallFile::SetDestDirType(TCustomPathSpecifier* specifier) {
  if (IsLoading()) {
    TFileRelated::SetDestDirType(specifier);
    return;
  }
  SetFileProperties(Container(), includeFromDir_, fileName_, DestDir(), destName_, specifier, fileType_,
                    activeX_);
}

// A null container is accepted and skips the duplicate search; one that is not a TFileContainer
// raises IECustomInstallFile before anything is stored.
void TCustomInstallFile::SetContainer(TInstallContainer* container) {
  if (IsLoading()) {
    TFileRelated::SetContainer(container);
    return;
  }
  SetFileProperties(container, includeFromDir_, fileName_, DestDir(), destName_, DestDirType(), fileType_,
                    activeX_);
}

// The properties depend on each other: a file name sets the destination name and says whether
// the file is a help file or a server; a server is a system-wide DLL; a DLL's kind and
// destination decide how it is compared and whether it is counted. Nothing is stored before the
// checks and the validation of the destination type have passed.
void TCustomInstallFile::SetFileProperties(TInstallContainer* container, std::string includeFromDir,
                                           std::string fileName, std::string destDir, std::string destName,
                                           TCustomPathSpecifier* destDirType, TInstallFileType fileType,
                                           bool activeX) {
  // The strings come by value because the setters pass the members themselves: the copies can be
  // altered and moved from while the members still hold the old state to compare with.
  const bool containerChanges = container != Container();
  const bool destDirTypeChanges = destDirType != DestDirType();
  // The same comparison as the container's duplicate search, or a rename that changes only the
  // case of a letter would find the file itself.
  const bool fileNameChanges = !SameFileName(fileName, fileName_);
  const bool sourceDirChanges = !SameFileName(includeFromDir, includeFromDir_);

  auto* fileContainer = dynamic_cast<TFileContainer*>(container);
  if (container != nullptr && fileContainer == nullptr) {
    throw IECustomInstallFile(
        "The following TInstallFile component %s requires the Container property to be a component "
        "descended from the TFileContainer component",
        {Name()});
  }
  // Only a change of container, name or source directory can create a duplicate. For other changes
  // the search is left out, since it would find this file in its own container.
  if (fileContainer != nullptr && (containerChanges || fileNameChanges || sourceDirChanges)) {
    const std::string sourcePath = base::AddBackslash(includeFromDir) + fileName;
    if (fileContainer->FindFile(sourcePath) != nullptr) {
      throw IEfcDuplicateFile("There is already a file with the name :%s", {sourcePath});
    }
  }

  // A new file name replaces even a destination name that was set separately; a blank one leaves
  // it alone. Going from "a.dll" to "b.dll" makes the destination name "b.dll".
  if (fileNameChanges && !base::Trim(fileName).empty()) destName = fileName;
  const std::string extension = base::ExtractFileExt(fileName);
  bool registerAsHelp = registerAsHelp_;
  // A new source overrides the activeX argument and the old help flag, as both describe the former
  // file. A change of letter case alone does not count as a new source.
  if (fileNameChanges || sourceDirChanges) {
    registerAsHelp = IsOneOf(extension, {".HLP", ".CNT"});
    activeX = base::SameTextAscii(extension, ".OCX") ||
              SourceHasOleSelfRegister(base::AddBackslash(includeFromDir) + fileName);
  }
  // Applies only when the flag goes from off to on, so a type chosen later for a file that is
  // already a server is not forced back.
  if (activeX && activeX != activeX_) fileType = TInstallFileType::iftSystemWideDLL;
  TOverwriteType overwriteMode = overwriteMode_;
  // The specifier can change the type, so this comes before the type test below. A "ctrl.dll" of
  // type iftNormal sent to TpsSystem becomes iftSystemWideDLL, then gets owVersionDate and a
  // shared count.
  if (destDirTypeChanges && IsBinaryExtension(extension) && destDirType != nullptr) {
    if (destDirType->InheritsFrom(TpsWindow::StaticClassInfo()) ||
        destDirType->InheritsFrom(TpsBDEDLL::StaticClassInfo())) {
      overwriteMode = TOverwriteType::owVersionDate;
    } else if (destDirType->InheritsFrom(TpsSystem::StaticClassInfo())) {
      fileType = TInstallFileType::iftSystemWideDLL;
    }
  }
  bool updateDLLCounter = updateDLLCounter_;
  // The count is only ever turned on here: a change from a shared kind to iftJustADLL leaves
  // updateDLLCounter_ as it was.
  if (fileType != fileType_ && IsDllType(fileType)) {
    if (IsSharedDllType(fileType)) updateDLLCounter = true;
    overwriteMode = TOverwriteType::owVersionDate;
  }

  TInstallContainer::SetDestDirType(destDirType);
  TFileRelated::SetContainer(container);
  registerAsHelp_ = registerAsHelp;
  overwriteMode_ = overwriteMode;
  updateDLLCounter_ = updateDLLCounter;

  // Runs for an unchanged type too, and after the caller's specifier was stored, so the kind has
  // the last word: a vendor DLL given the directory "\Other" ends with "\System" under
  // TpsCommonFiles.
  switch (fileType) {
    case TInstallFileType::iftApplicationSpecificDLL:
      destDir = "\\System";
      StoreDestDirType(StandardPathSpecifiers().FindSpecifier<TpsMainInstall>());
      break;
    case TInstallFileType::iftVendorSharedDLL:
      destDir = "\\System";
      StoreDestDirType(StandardPathSpecifiers().FindSpecifier<TpsCommonFiles>());
      break;
    case TInstallFileType::iftSystemWideDLL:
      destDir.clear();
      StoreDestDirType(StandardPathSpecifiers().FindSpecifier<TpsSystem>());
      break;
    case TInstallFileType::iftNormal:
    case TInstallFileType::iftJustADLL:
      break;
  }

  includeFromDir_ = std::move(includeFromDir);
  fileName_ = std::move(fileName);
  StoreDestDir(destDir);
  destName_ = std::move(destName);
  fileType_ = fileType;
  activeX_ = activeX;
}

}  // namespace model

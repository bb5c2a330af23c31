/*
 * Sets up and takes down the one installer component of the program and publishes its properties
 * to the project loader. The constructor registers the object as the current install and as the
 * application's exception handler, and the destructor withdraws both. Many setters ask IsLoading,
 * because values read from a project must be stored as they stand, while later changes also adjust
 * related properties. A cleanup batch requested during the run is started at the very end of the
 * destructor.
 */
#include "engine/Install.h"

#include "base/WindowsApi.h"

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/InstallRecords.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "model/InstallRecord.h"
#include "model/InstallTypes.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"
#include "net/NetLocations.h"
#include "platform/ProgramStart.h"
#include "platform/SystemFolders.h"

namespace engine {

namespace {

constexpr const char* kThemeBitmapResource = "INSTALLTHEME1";

bool IsForm(const base::TComponent* component) {
  return dynamic_cast<const forms::TForm*>(component) != nullptr;
}

// Every form class of the program derives from TForm; a data module is known by its class name.
bool IsFormOrDataModule(const base::TComponent* component) {
  if (IsForm(component)) return true;
  // Climbs the parent chain, so a class derived from TDataModule is accepted as well. A null
  // component starts with a null info and gives false.
  for (const base::TClassInfo* info = component != nullptr ? &component->ClassInfo() : nullptr;
       info != nullptr; info = info->Parent()) {
    if (info->Name() == "TDataModule") return true;
  }
  return false;
}

template <class T>
T* StandardSpecifier() {
  return model::StandardPathSpecifiers().FindSpecifier<T>();
}

}  // namespace

TCustomInstall::TCustomInstall(base::TComponent* owner) : model::TFileContainer(owner) {
  switches_.Clear();
  // This test and the owner test come before the registration below. A constructor that throws
  // never runs this class's destructor, so registering first would leave the global pointer on a
  // dead object.
  if (model::CurrentInstall() != nullptr) {
    throw base::IEInstall(
        "The TInstall component does not currently support the use of 2 TInstall components in the same "
        "project");
  }
  if (!IsFormOrDataModule(owner)) {
    throw base::IEInstall("The owner of the TInstall component must be a form");
  }
  savedActivationHandler_ = nullptr;
  // The side picture is optional equipment of the program file: a program without it (a test)
  // shows the dialogs without their picture.
  try {
    dialogThemeBitmap_.LoadFromResourceName(GetModuleHandleW(nullptr), kThemeBitmapResource);
  } catch (const base::Exception&) {
  }
  SetAllowChangeDir(true);
  SetAllowChoice(false);
  StoreDestDir("\\MyApplication");
  StoreDestDirType(StandardSpecifier<model::TpsProgramFiles>());
  StoreArchiveFileType(StandardSpecifier<model::TpsMainArchiveFile>());
  StoreArchiveFile("");
  SetGroupName("Main");
  activated_ = false;
  inRun_ = false;
  model::SetCurrentInstall(this);
  // The handler captures this object, so the destructor has to remove it before the object is
  // gone.
  forms::Application().OnException = [this](base::TComponent* sender, const std::exception& error) {
    HandleException(sender, error);
  };
}

TCustomInstall::~TCustomInstall() {
  RestoreActivationHandler();
  // Only the registered object clears the globals, so the registration of another install would
  // stay untouched.
  if (model::CurrentInstall() == this) {
    model::SetCurrentInstall(nullptr);
    forms::Application().OnException = nullptr;
  }
  // The shared location is cleared only when it is the one this object holds; one set from
  // elsewhere stays.
  if (net::InstallerNetLocation() != nullptr && net::InstallerNetLocation() == NetLocation()) {
    net::SetInstallerNetLocation(nullptr);
  }
  // Comes last because the batch works on files of a program that is about to end.
  if (startCleanupBatch_) RunCleanupBatch();
}

const base::TClassInfo& TCustomInstall::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TCustomInstall>("TCustomInstall", &model::TFileContainer::StaticClassInfo())
          .Build();
  return info;
}

const base::TClassInfo& TInstall::StaticClassInfo() {
  using C = TInstall;
  // Built once, on the first call, with the parent's class info as its base. The casts pick the
  // overloads without const, which return a reference the loader can write through.
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TInstall", &TCustomInstall::StaticClassInfo())
          .Boolean("AllowChangeDir", &C::AllowChangeDir, &C::SetAllowChangeDir, true)
          .Boolean("AutoMaximizeWindow", &C::AutoMaximizeWindow, &C::SetAutoMaximizeWindow, true)
          .Object("BuildInfo", static_cast<TBuildInfo& (C::*)()>(&C::BuildInfo))
          .StringList("Description", &C::DescriptionItems, &C::SetDescriptionItems)
          .Object("DialogThemeBitmap", static_cast<forms::TBitmap& (C::*)()>(&C::DialogThemeBitmap))
          .Enumeration("DistributeType", model::DistributeTypeNames(), &C::DistributeType,
                       &C::SetDistributeType, static_cast<int>(model::TDistributeType::dtTraditional))
          .String("GroupName", &C::GroupName, &C::SetGroupName)
          .Boolean("HideMainForm", &C::HideMainForm, &C::SetHideMainForm)
          .Object("Information", static_cast<platform::TInstallInformation& (C::*)()>(&C::Information))
          .Reference<net::TCustomNetInstallLocation>("NetLocation", &C::NetLocation, &C::SetNetLocation)
          .Object("PresetupFiles", &C::PresetupFileList)
          .Boolean("Reboot", &C::Reboot, &C::SetReboot)
          .Boolean("RunAutomatic", &C::RunAutomatic, &C::SetRunAutomatic, true)
          // Always stored: it has no stream default.
          .Boolean("UseLoadingProgram", &C::UseLoadingProgram, &C::SetUseLoadingProgram, std::nullopt)
          .Creatable()
          .Build();
  return info;
}

void TCustomInstall::SetAutoMaximizeWindow(bool value) {
  autoMaximizeWindow_ = value;
  // Maximizing and hiding the main form exclude each other, but only switching one on clears the
  // other, so both may be off. During loading neither touches the other, so the result does not
  // depend on the order of the properties in the project.
  if (value && !IsLoading()) hideMainForm_ = false;
}

void TCustomInstall::SetHideMainForm(bool value) {
  hideMainForm_ = value;
  if (value && !IsLoading()) autoMaximizeWindow_ = false;
}

void TCustomInstall::SetUseLoadingProgram(bool value) {
  useLoadingProgram_ = value;
  // Switching the loading program on resets the archive to the main archive file with an empty
  // name. During loading this is left out, since it could overwrite archive settings already read.
  if (value && !IsLoading()) {
    SetArchiveFileType(StandardSpecifier<model::TpsMainArchiveFile>());
    SetArchiveFile("");
  }
}

void TCustomInstall::SetDistributeType(model::TDistributeType type) {
  // The program never edits its project: outside loading every change is refused.
  if (!IsLoading()) throw base::IEInstall("DistributeType can only be set at design-time");
  distributeType_ = type;
}

void TCustomInstall::SetPresetupFiles(const base::TStringList& files) {
  SetPresetupFileItems(files.Items());
}

void TCustomInstall::SetPresetupFileItems(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    // Loading keeps blank lines as stored; later changes drop them, so "a.dll", " ", "b.dll"
    // becomes two lines. Kept lines are not trimmed.
    if (IsLoading() || !base::Trim(line).empty()) kept.push_back(line);
  }
  presetupFiles_.SetItems(kept);
}

void TCustomInstall::AddPresetupFile(const std::string& fileName, bool unique) {
  if (unique) {
    const std::string name = base::ExtractFileName(fileName);
    for (const std::string& line : presetupFiles_.Items()) {
      // Only the file name counts, without regard to ASCII case: with "C:\A\x.dll" in the list,
      // "D:\B\X.DLL" is not added and the first entry stays.
      if (base::SameTextAscii(base::ExtractFileName(line), name)) return;
    }
  }
  presetupFiles_.Add(fileName);
}

void TCustomInstall::SetNetLocation(net::TCustomNetInstallLocation* location) {
  model::TFileContainer::SetNetLocation(location);
  // Also a location named by the project text is the current one: the build's and the run's net
  // archives are found through it.
  net::SetInstallerNetLocation(location);
  // Without a location the distribution falls back to the traditional type. The field is written
  // directly because SetDistributeType raises an exception outside loading.
  if (location == nullptr && !IsLoading()) distributeType_ = model::TDistributeType::dtTraditional;
}

void TCustomInstall::Notification(base::TComponent* component, base::TOperation operation) {
  // The window and the handler saved from it are dropped together, so that no later step reaches
  // through a stale pointer.
  if (operation == base::TOperation::opRemove && component == mainWindow_) {
    savedActivationHandler_ = nullptr;
    mainWindow_ = nullptr;
  }
  model::TFileContainer::Notification(component, operation);
}

std::optional<std::string> TCustomInstall::SelfExtractorName() const {
  if (!switches_.Has(TSwitch::swSelfExtract)) return std::nullopt;
  return switches_.Value(TSwitch::swSelfExtract);
}

std::string TCustomInstall::SetupPath() {
  // The self-extracting file takes precedence over the loading program, and without either the
  // running program is the setup itself.
  if (switches_.Has(TSwitch::swSelfExtract)) return GetArchiveFilePath();
  if (useLoadingProgram_) {
    const std::vector<std::string>& arguments = ProgramArguments();
    // The list leaves out the program name, so index 1 is the second argument. With fewer than
    // two, an empty name is joined to the source directory.
    return base::JoinPath(sourceDir_, arguments.size() >= 2 ? arguments[1] : std::string());
  }
  return platform::ProgramFilePath();
}

void TCustomInstall::AddUnfinishedBusiness(const std::string& name, int32_t kind) {
  ++unfinishedBusinessCount_;
  // The namespace is needed because the member of the same name hides the free function. The count
  // is raised first, so it includes an entry whose recording fails.
  engine::AddUnfinishedBusiness(model::InstallRecordKey(), name, kind);
}

void TCustomInstall::RunCleanupBatch() {
  // Cleared before the start, so a failed start is not tried again through this flag.
  startCleanupBatch_ = false;
  try {
    platform::StartProgram(cleanupBatchPath_, "", platform::TWindowShow::wsHidden);
  } catch (const std::exception&) {
    // The program is ending: there is nobody left to tell, and the files only stay behind.
  }
}

TCustomInstall* CurrentInstaller() {
  // Gives null when no install is registered, and also when the registered one is of another
  // class.
  return dynamic_cast<TCustomInstall*>(model::CurrentInstall());
}

}  // namespace engine

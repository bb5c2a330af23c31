/*
 * Turns symbolic install locations, such as the Desktop or the system directory, into real paths,
 * and creates the objects that stand for them. The shared base class puts every instance on the
 * standard list and takes it off again, while the derived constructors add the default name. The
 * Expand methods here ask the platform or the registry at each call and store no path, and they
 * ignore the component passed in. CreateStandardSpecifiers makes the objects through their class
 * descriptions and then names them from DefaultName.
 */
#include "model/StandardPathSpecifiers.h"

#include <memory>

#include "base/ClassBuilder.h"
#include "base/Strings.h"
#include "model/PathSpecifierList.h"
#include "platform/RegistryRoutines.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"

namespace model {

namespace {

// ReadRegString takes the root key as a number, not as an HKEY handle.
constexpr int kLocalMachine = 4;

// Each T has its own instantiation and so its own static description, built on the first call;
// later calls return that object and ignore name. Creatable() is set here because
// CreateStandardSpecifiers calls Create on these descriptions.
template <class T>
const base::TClassInfo& StandardClassInfo(const char* name) {
  static const base::TClassInfo info =
      base::TClassBuilder<T>(name, &TStandardPathSpecifier::StaticClassInfo()).Creatable().Build();
  return info;
}

}  // namespace

// While this runs the object is not yet of its derived class, so ClassInfo() reports
// TStandardPathSpecifier to anyone who reads the list. If a derived constructor throws later, the
// destructor below still takes the entry off.
TStandardPathSpecifier::TStandardPathSpecifier(base::TComponent* owner) : TCustomPathSpecifier(owner) {
  StandardPathSpecifiers().Add(this);
}

// Runs before the TCustomPathSpecifier destructor, so the object leaves this list while its base
// part still exists.
TStandardPathSpecifier::~TStandardPathSpecifier() {
  StandardPathSpecifiers().Remove(this);
}

// Built without Creatable(), unlike the concrete classes: this one serves as their common parent
// description.
const base::TClassInfo& TStandardPathSpecifier::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TStandardPathSpecifier>(
                                           "TStandardPathSpecifier", &TCustomPathSpecifier::StaticClassInfo())
                                           .Build();
  return info;
}

TpsBDEDLL::TpsBDEDLL(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  // CreateStandardSpecifiers passes this default to SetName, so it must differ from the defaults
  // of the other classes under the same owner.
  SetDefaultName("psBDEDLL");
}
const base::TClassInfo& TpsBDEDLL::StaticClassInfo() {
  return StandardClassInfo<TpsBDEDLL>("TpsBDEDLL");
}
std::string TpsBDEDLL::GetDescription() {
  return "Borland Database Engine DLL Path";
}
std::string TpsBDEDLL::Expand(base::TComponent* /*component*/) {
  std::string paths = platform::ReadRegString(kLocalMachine, "\\Software\\Borland\\Database Engine",
                                              "DLLPath", std::string());
  // A missing value and an empty one both lead here. With Program Files at "C:\Program Files" the
  // result is "C:\Program Files\Borland\Common Files\BDE".
  if (paths.empty())
    paths = base::AddBackslash(platform::ProgramFilesFolder()) + "Borland\\Common Files\\BDE";
  // Fields count from 1: "C:\BDE;D:\Lib" gives "C:\BDE".
  return base::Field(paths, 1, ';');
}

TpsCommonFiles::TpsCommonFiles(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psCommonFiles");
}
const base::TClassInfo& TpsCommonFiles::StaticClassInfo() {
  return StandardClassInfo<TpsCommonFiles>("TpsCommonFiles");
}
std::string TpsCommonFiles::GetDescription() {
  return "Path of the common files directory under the program files directory";
}
std::string TpsCommonFiles::Expand(base::TComponent* /*component*/) {
  // The folder is returned without a trailing backslash, so code that appends a file name has to
  // supply the separator.
  return base::RemoveBackslash(platform::CommonFilesFolder());
}

TpsDesktopMenu::TpsDesktopMenu(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psDesktopMenu");
}
const base::TClassInfo& TpsDesktopMenu::StaticClassInfo() {
  return StandardClassInfo<TpsDesktopMenu>("TpsDesktopMenu");
}
std::string TpsDesktopMenu::GetDescription() {
  return "Path of the Desktop";
}
std::string TpsDesktopMenu::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::DesktopFolder());
}

TpsProgramFiles::TpsProgramFiles(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psProgramFiles");
}
const base::TClassInfo& TpsProgramFiles::StaticClassInfo() {
  return StandardClassInfo<TpsProgramFiles>("TpsProgramFiles");
}
std::string TpsProgramFiles::GetDescription() {
  return "Path of the program files directory";
}
std::string TpsProgramFiles::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::ProgramFilesFolder());
}

TpsProgramMenu::TpsProgramMenu(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psProgramMenu");
}
const base::TClassInfo& TpsProgramMenu::StaticClassInfo() {
  return StandardClassInfo<TpsProgramMenu>("TpsProgramMenu");
}
std::string TpsProgramMenu::GetDescription() {
  return "Path of the Programs folder under the Start Menu";
}
std::string TpsProgramMenu::Expand(base::TComponent* /*component*/) {
  // ProgramsFolder is the Start Menu folder that holds shortcuts; ProgramFilesFolder, used by
  // TpsProgramFiles, is where applications are installed. The two are easy to confuse.
  return base::RemoveBackslash(platform::ProgramsFolder());
}

TpsStartMenu::TpsStartMenu(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psStartMenu");
}
const base::TClassInfo& TpsStartMenu::StaticClassInfo() {
  return StandardClassInfo<TpsStartMenu>("TpsStartMenu");
}
std::string TpsStartMenu::GetDescription() {
  return "Path of Start Menu";
}
std::string TpsStartMenu::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::StartMenuFolder());
}

TpsStartupMenu::TpsStartupMenu(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psStartupMenu");
}
const base::TClassInfo& TpsStartupMenu::StaticClassInfo() {
  return StandardClassInfo<TpsStartupMenu>("TpsStartupMenu");
}
std::string TpsStartupMenu::GetDescription() {
  return "Path of the Startup folder in the Programs folder under the Start Menu";
}
std::string TpsStartupMenu::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::StartupFolder());
}

TpsSystem::TpsSystem(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psSystem");
}
const base::TClassInfo& TpsSystem::StaticClassInfo() {
  return StandardClassInfo<TpsSystem>("TpsSystem");
}
std::string TpsSystem::GetDescription() {
  return "Path of system directory";
}
std::string TpsSystem::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::SystemFolder());
}

TpsWindow::TpsWindow(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psWindow");
}
const base::TClassInfo& TpsWindow::StaticClassInfo() {
  return StandardClassInfo<TpsWindow>("TpsWindow");
}
std::string TpsWindow::GetDescription() {
  return "Path of the Windows directory";
}
std::string TpsWindow::Expand(base::TComponent* /*component*/) {
  return base::RemoveBackslash(platform::WindowsFolder());
}

void CreateStandardSpecifiers(base::TComponent* /*container*/, base::TComponent* owner, bool onlyMissing) {
  // The objects are handed over to owner below, so without one nothing would free them.
  if (owner == nullptr) return;
  // The array order is the order of creation. A new standard class needs an entry here as well, or
  // this function never creates it.
  const base::TClassInfo* const classes[] = {
      &TpsBDEDLL::StaticClassInfo(),
      &TpsCommonFiles::StaticClassInfo(),
      &TpsContainerArchiveFile::StaticClassInfo(),
      &TpsContainerDestDir::StaticClassInfo(),
      &TpsDesktopMenu::StaticClassInfo(),
      &TpsInstallSource::StaticClassInfo(),
      &TpsMainInstall::StaticClassInfo(),
      &TpsProgramFiles::StaticClassInfo(),
      &TpsProgramMenu::StaticClassInfo(),
      &TpsStartMenu::StaticClassInfo(),
      &TpsStartupMenu::StaticClassInfo(),
      &TpsSystem::StaticClassInfo(),
      &TpsMainArchiveFile::StaticClassInfo(),
      &TpsWindow::StaticClassInfo(),
  };
  for (const base::TClassInfo* specifierClass : classes) {
    // The search covers specifiers of every owner and reads the list afresh for each class, so it
    // also sees those made in earlier turns. When onlyMissing is false there is no search, and a
    // second run for the same owner raises at the first name still in use.
    if (onlyMissing) {
      bool present = false;
      for (int i = 0; i < AllPathSpecifiers().Count() && !present; ++i) {
        present = AllPathSpecifiers().Items(i)->InheritsFrom(*specifierClass);
      }
      if (present) continue;
    }
    // Owned by owner from the start; a name that owner already gives another component raises,
    // and the new specifier goes again.
    std::unique_ptr<base::TComponent> created(specifierClass->Create(owner));
    // The cast is unchecked and holds because every class in the array descends from
    // TCustomPathSpecifier.
    auto* specifier = static_cast<TCustomPathSpecifier*>(created.get());
    // If this raises, only the current specifier is deleted; those from earlier turns stay with
    // owner, as nothing is rolled back.
    specifier->SetName(specifier->DefaultName());
    // From here owner alone is responsible for the object; without the release it would be deleted
    // at the end of this turn.
    created.release();
  }
}

}  // namespace model

// The specifiers that resolve through the installer: its source directory, its destination and
// its main archive.
#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Strings.h"
#include "model/FileContainer.h"
#include "model/Installer.h"
#include "model/ModelErrors.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

namespace {

// The current installer; raises IEPathSpecifier naming component when there is none.
IInstaller& RequireInstaller(const base::TComponent* component) {
  IInstaller* installer = CurrentInstall();
  if (installer == nullptr) {
    // The component serves only to name the culprit in the message, so a null one is accepted and
    // gives an empty name.
    throw IEPathSpecifier("There is no TInstall component so the path specifier could not be expanded for %s",
                          {component != nullptr ? component->Name() : std::string()});
  }
  return *installer;
}

}  // namespace

TpsInstallSource::TpsInstallSource(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psInstallSource");
}

const base::TClassInfo& TpsInstallSource::StaticClassInfo() {
  // Built on the first call and kept for the life of the process, so each caller gets the same
  // object and may hold a reference to it.
  static const base::TClassInfo info =
      base::TClassBuilder<TpsInstallSource>("TpsInstallSource", &TStandardPathSpecifier::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TpsInstallSource::Validate(base::TComponent* component) {
  // Called for its exception alone; the returned installer is not needed.
  RequireInstaller(component);
}

std::string TpsInstallSource::GetDescription() {
  return "Path from which the user ran the install";
}

std::string TpsInstallSource::Expand(base::TComponent* component) {
  // The source directory is asked for at each call and not stored, so a change of installer takes
  // effect at once.
  return base::RemoveBackslash(RequireInstaller(component).SourceDir());
}

TpsMainInstall::TpsMainInstall(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psMainInstall");
}

const base::TClassInfo& TpsMainInstall::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TpsMainInstall>("TpsMainInstall", &TStandardPathSpecifier::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void TpsMainInstall::Validate(base::TComponent* component) {
  IInstaller& installer = RequireInstaller(component);
  // Compares addresses, so just the installer's own container is refused: its destination cannot
  // be defined through itself, since Expand asks that same container for the path. A null
  // component passes.
  if (component == &installer.InstallerContainer()) {
    throw IEPathSpecifier("Cannot use the ddMainInstallDir path specifier for a TInstall component");
  }
}

std::string TpsMainInstall::GetDescription() {
  return "Path of the destination directory of the TInstall";
}

std::string TpsMainInstall::Expand(base::TComponent* component) {
  // Validate has to come first: it raises when there is no installer, which is what allows
  // CurrentInstall() to be dereferenced on the next line.
  Validate(component);
  return base::RemoveBackslash(CurrentInstall()->InstallerContainer().GetDestinationPath());
}

TpsMainArchiveFile::TpsMainArchiveFile(base::TComponent* owner) : TStandardPathSpecifier(owner) {
  SetDefaultName("psMainArchiveFile");
}

const base::TClassInfo& TpsMainArchiveFile::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TpsMainArchiveFile>(
                                           "TpsMainArchiveFile", &TStandardPathSpecifier::StaticClassInfo())
                                           .Creatable()
                                           .Build();
  return info;
}

void TpsMainArchiveFile::Validate(base::TComponent* component) {
  RequireInstaller(component);
}

std::string TpsMainArchiveFile::GetDescription() {
  return "Archive containing most or all non-internet installation files";
}

std::string TpsMainArchiveFile::Expand(base::TComponent* component) {
  // Three cases, with D:\Setup as the source directory: no self-extractor name gives
  // D:\Setup\files.1, the name Setup.exe gives D:\Setup\Setup.exe, and a blank name raises
  // IEInstall.
  IInstaller& installer = RequireInstaller(component);
  const std::optional<std::string> selfExtractor = installer.SelfExtractorName();
  if (!selfExtractor) return base::AddBackslash(installer.SourceDir()) + "files.1";
  // A name that is present but blank means the switch came without its value; going on would
  // return the bare directory as the archive. Trim is used for this test only, and the name is
  // appended as it was given.
  if (base::Trim(*selfExtractor).empty()) {
    throw base::IEInstall(
        "You forgot to pass in the name of the self-extracting executable. Usage example: \"-eSetup.exe\"");
  }
  return base::AddBackslash(installer.SourceDir()) + *selfExtractor;
}

}  // namespace model

#pragma once

#include <string>

#include "model/PathSpecifier.h"

namespace model {

// A path specifier of which a setup project holds one instance, named with its DefaultName;
// every instance is also on StandardPathSpecifiers.
class TStandardPathSpecifier : public TCustomPathSpecifier {
 public:
  explicit TStandardPathSpecifier(base::TComponent* owner);
  ~TStandardPathSpecifier() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The database engine's directory: the first entry of HKEY_LOCAL_MACHINE
// "\Software\Borland\Database Engine" "DLLPath" (a ";" list), else
// "<Program Files>\Borland\Common Files\BDE". Its trailing backslash is kept.
class TpsBDEDLL : public TStandardPathSpecifier {
 public:
  explicit TpsBDEDLL(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Common Files folder under Program Files.
class TpsCommonFiles : public TStandardPathSpecifier {
 public:
  explicit TpsCommonFiles(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The archive file of the component's container (a whole file path): only for install objects
// whose container is file-related.
class TpsContainerArchiveFile : public TStandardPathSpecifier {
 public:
  explicit TpsContainerArchiveFile(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Validate(base::TComponent* component) override;
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The destination of the component's container, which may itself be relative to its own
// container: nested groups resolve through the whole chain.
class TpsContainerDestDir : public TStandardPathSpecifier {
 public:
  explicit TpsContainerDestDir(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Validate(base::TComponent* component) override;
  std::string GetDescription() override;
  // "Path of the <name> group" with the container's GroupName (or Name); the plain description
  // when the component cannot use this specifier.
  std::string GetDescriptionFor(base::TComponent* component) override;
  std::string Expand(base::TComponent* component) override;
};

// The Desktop folder.
class TpsDesktopMenu : public TStandardPathSpecifier {
 public:
  explicit TpsDesktopMenu(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The directory the setup was started from.
class TpsInstallSource : public TStandardPathSpecifier {
 public:
  explicit TpsInstallSource(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Validate(base::TComponent* component) override;
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The installer's destination; not for the installer itself.
class TpsMainInstall : public TStandardPathSpecifier {
 public:
  explicit TpsMainInstall(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Validate(base::TComponent* component) override;
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Program Files folder.
class TpsProgramFiles : public TStandardPathSpecifier {
 public:
  explicit TpsProgramFiles(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Programs folder of the Start Menu.
class TpsProgramMenu : public TStandardPathSpecifier {
 public:
  explicit TpsProgramMenu(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Start Menu folder.
class TpsStartMenu : public TStandardPathSpecifier {
 public:
  explicit TpsStartMenu(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Startup folder.
class TpsStartupMenu : public TStandardPathSpecifier {
 public:
  explicit TpsStartupMenu(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Windows system directory.
class TpsSystem : public TStandardPathSpecifier {
 public:
  explicit TpsSystem(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The installer's main archive (a whole file path): the self-extracting executable named by -e,
// else "files.1", in the source directory. Its trailing backslash is kept.
class TpsMainArchiveFile : public TStandardPathSpecifier {
 public:
  explicit TpsMainArchiveFile(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Validate(base::TComponent* component) override;
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// The Windows directory.
class TpsWindow : public TStandardPathSpecifier {
 public:
  explicit TpsWindow(base::TComponent* owner);
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string GetDescription() override;
  std::string Expand(base::TComponent* component) override;
};

// For each of the fourteen standard classes, in the order above: unless onlyMissing is set and a
// specifier of the class (or a descendant) exists anywhere in the process, creates one owned by
// owner and named with its DefaultName. Nothing without an owner. container is the component on
// whose creation this runs; what is created does not depend on it.
void CreateStandardSpecifiers(base::TComponent* container, base::TComponent* owner, bool onlyMissing);

}  // namespace model

#pragma once

#include <functional>
#include <string>

#include "base/Component.h"

namespace model {

// A symbolic directory that only the target machine or the run can resolve (the Windows
// directory, the destination of the containing group, the installer's source ...). Install
// components keep a specifier in DestDirType / ArchiveFileType and only the relative rest in
// DestDir / ArchiveFile, and ask the specifier to expand itself for them when the real path is
// needed.
class TCustomPathSpecifier : public base::TComponent {
 public:
  using TResolveEvent = std::function<void(base::TComponent* component, std::string& path)>;

  explicit TCustomPathSpecifier(base::TComponent* owner);
  ~TCustomPathSpecifier() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // The name the component takes when it is created automatically and that its errors quote.
  const std::string& DefaultName() const { return defaultName_; }

  // Raises IEPathSpecifier when the specifier cannot serve component; the base accepts all.
  virtual void Validate(base::TComponent* component);
  virtual std::string GetDescription();
  // The description as seen from component; the base gives GetDescription.
  virtual std::string GetDescriptionFor(base::TComponent* component);
  // The resolved path for component; the base gives what OnResolve gives, or "".
  virtual std::string Expand(base::TComponent* component);

  TResolveEvent OnResolve;

 protected:
  void SetDefaultName(std::string name) { defaultName_ = std::move(name); }

 private:
  std::string defaultName_;
};

}  // namespace model

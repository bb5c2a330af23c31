#pragma once

#include "model/InstallContainer.h"

namespace model {

// A hook on the component calls of its container: every call it receives goes to OnCall with
// the same three values.
class TGrabCall : public TInstallObject {
 public:
  explicit TGrabCall(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int32_t RegisteredType() const override { return kDialogType; }
  void HandleComponentCall(TInstallContainer* container, int32_t callCode, base::TPersistent* po) override;

  TExternalComponentCall OnCall;
};

}  // namespace model

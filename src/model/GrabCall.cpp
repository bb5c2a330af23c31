/*
 * Hands the component calls a container sends to its dialog-type helpers on to the OnCall handler;
 * while OnCall is unset, a call is dropped without effect.
 */
#include "model/GrabCall.h"

#include "base/ClassBuilder.h"

namespace model {

TGrabCall::TGrabCall(base::TComponent* owner) : TInstallObject(owner) {}

const base::TClassInfo& TGrabCall::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TGrabCall>("TGrabCall", &TInstallObject::StaticClassInfo()).Creatable().Build();
  return info;
}

void TGrabCall::HandleComponentCall(TInstallContainer* container, int32_t callCode, base::TPersistent* po) {
  if (OnCall) OnCall(container, callCode, po);
}

}  // namespace model

#include "ui/Registration.h"

#include "base/ClassRegistry.h"
#include "ui/Backdrop.h"
#include "ui/Rotate3DLabel.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace ui {

void RegisterUiClasses() {
  for (const base::TClassInfo* info : {&TTranslator::StaticClassInfo(), &TTranslateLabel::StaticClassInfo(),
                                       &TTranslateBitBtn::StaticClassInfo()}) {
    base::RegisterComponentClass(*info);
  }
  base::RegisterComponentClass(TBackdrop::StaticClassInfo());
  base::RegisterComponentClass(TRotate3DLabel::StaticClassInfo());
}

}  // namespace ui

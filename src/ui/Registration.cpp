#include "ui/Registration.h"

#include "base/ClassRegistry.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace ui {

void RegisterUiClasses() {
  for (const base::TClassInfo* info : {&TTranslator::StaticClassInfo(), &TTranslateLabel::StaticClassInfo(),
                                       &TTranslateBitBtn::StaticClassInfo()}) {
    base::RegisterComponentClass(*info);
  }
}

}  // namespace ui

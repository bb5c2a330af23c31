/*
 * Publishes the GLID of the translating label and button so that project text can set it; each
 * class description extends that of the plain control, is built on the first call and is then
 * shared by every later caller.
 */
#include "ui/TranslateControls.h"

#include "base/ClassBuilder.h"

namespace ui {

// GLID has no default: project text always holds it, 0 included.

const base::TClassInfo& TTranslateLabel::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TTranslateLabel>("TTranslateLabel", &forms::TLabel::StaticClassInfo())
          .Integer("GLID", &TTranslateLabel::GLID, &TTranslateLabel::SetGLID, std::nullopt)
          .Creatable()
          .Build();
  return info;
}

const base::TClassInfo& TTranslateBitBtn::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TTranslateBitBtn>("TTranslateBitBtn", &forms::TBitBtn::StaticClassInfo())
          .Integer("GLID", &TTranslateBitBtn::GLID, &TTranslateBitBtn::SetGLID, std::nullopt)
          .Creatable()
          .Build();
  return info;
}

}  // namespace ui

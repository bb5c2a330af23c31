/*
 * Describes the main window class to the component system as a creatable kind of form.
 */
#include "engine/MainForm.h"

#include "base/ClassBuilder.h"

namespace engine {

const base::TClassInfo& TForm1::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TForm1>("TForm1", &forms::TForm::StaticClassInfo()).Creatable().Build();
  return info;
}

}  // namespace engine

#pragma once

#include "forms/Form.h"

namespace engine {

// The program's main window. It has no code of its own: creating it from the project text
// creates the whole setup project it owns.
class TForm1 : public forms::TForm {
 public:
  using TForm::TForm;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace engine

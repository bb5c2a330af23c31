#pragma once

#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Panel.h"

namespace formsdemo {

// A wizard page in Russian with the layout of the setup's pages: a 136-pixel picture panel at
// the left, a 52-pixel button panel at the bottom with a bevel line and three 33-pixel buttons,
// and word-wrapped texts at the top of the client panel.
class TWelcomePage : public forms::TForm {
 public:
  explicit TWelcomePage(base::TComponent* owner);

  forms::TBitBtn* BackBtn;
  forms::TBitBtn* ProceedBtn;
  forms::TBitBtn* CancelBtn;

 private:
  forms::TLabel* AddText(forms::TPanel* panel, const char* name, const char* text, int height);
};

}  // namespace formsdemo

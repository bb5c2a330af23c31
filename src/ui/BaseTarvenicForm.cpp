/*
 * Gives install forms a shared way to read their layout into themselves and to translate their
 * texts while keeping track of the language those texts are in.
 */
#include "ui/BaseTarvenicForm.h"

#include "base/ClassBuilder.h"
#include "base/MessageLoopHook.h"
#include "base/ProjectReader.h"

namespace ui {

TBaseTarvenicForm::TBaseTarvenicForm(base::TComponent* owner) : forms::TForm(owner) {
  Font().SetCharset(0);
}

const base::TClassInfo& TBaseTarvenicForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBaseTarvenicForm>("TBaseTarvenicForm", &forms::TForm::StaticClassInfo()).Build();
  return info;
}

void TBaseTarvenicForm::ApplyLanguage() {
  // The result is stored because the next translation starts from it.
  currentLanguage_ = TranslateForm(settings_, currentLanguage_, *this);
  base::ProcessMessages();
}

void TBaseTarvenicForm::LoadLayout(std::string_view text) {
  base::ReadRootComponent(text, *this);
}

}  // namespace ui

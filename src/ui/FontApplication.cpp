// Setting the fonts of a form and its controls for the target language.
#include "base/Exceptions.h"
#include "forms/WinControl.h"
#include "ui/Translator.h"

namespace ui {

void TTranslator::ApplyFont(forms::TControl& control) {
  const TLanguage* language = TargetLanguage();
  if (language == nullptr) return;
  // With an empty target table the texts stay English, so the fonts must suit English.
  if (language->Strings().Count() == 0) language = FindLanguage(TVornLanguage::vlEnglish);
  ApplyLanguageFont(*language, control);
}

void TTranslator::ApplyLanguageFont(const TLanguage& language, forms::TControl& control) {
  forms::TFont& font = control.Font();
  if (language.FontOverride()) {
    font.Assign(language.Font());
  } else {
    font.SetCharset(language.Charset());
    if (language.Attributes().faceNameBytes.empty()) throw base::Exception("Unrecognized language");
    font.SetName(language.FaceName());
    if (font.Size() < language.MinimumPointSize()) font.SetSize(language.MinimumPointSize());
  }
  if (auto* windowed = dynamic_cast<forms::TWinControl*>(&control)) {
    for (int i = 0; i < windowed->ControlCount(); ++i) ApplyLanguageFont(language, *windowed->Controls(i));
  }
}

}  // namespace ui

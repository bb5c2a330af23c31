#pragma once

#include "ui/VornLanguage.h"

namespace forms {
class TForm;
}

namespace ui {

// The translation settings that install forms and dialog components share.
struct TFormTranslationSettings {
  bool autoSetFont = true;
  bool autoTranslate = true;
  // True: translate into translateIntoLanguage instead of the main translator's target.
  bool overrideMainTranslator = false;
  TVornLanguage translateIntoLanguage = TVornLanguage::vlUser;
};

// Sets the form's fonts and translates its texts through the main translator, as the settings
// ask. currentLanguage is the language the form's texts are in now; the result is the language
// they are in afterwards, the form's next CurrentLanguage. An install form lets pending window
// messages run once after this (base::ProcessMessages); a dialog component does not.
TVornLanguage TranslateForm(const TFormTranslationSettings& settings, TVornLanguage currentLanguage,
                            forms::TForm& form);

}  // namespace ui

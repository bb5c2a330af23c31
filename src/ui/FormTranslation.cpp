/*
 * Applies the shared settings to one form, fonts first and texts second, each for either the main
 * translator's target or the language named in the settings.
 */
#include "ui/FormTranslation.h"

#include "forms/Form.h"
#include "ui/MainTranslator.h"

namespace ui {

TVornLanguage TranslateForm(const TFormTranslationSettings& settings, TVornLanguage currentLanguage,
                            forms::TForm& form) {
  if (settings.autoSetFont) {
    if (settings.overrideMainTranslator) {
      MainApplyFontTo(settings.translateIntoLanguage, form);
    } else {
      MainApplyFont(form);
    }
  }
  // The texts stay as they were, so their language is returned unchanged.
  if (!settings.autoTranslate) return currentLanguage;
  return settings.overrideMainTranslator
             ? MainTranslateComponentTo(currentLanguage, settings.translateIntoLanguage, &form)
             : MainTranslateComponent(currentLanguage, &form);
}

}  // namespace ui

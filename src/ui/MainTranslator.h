#pragma once

#include <string>

#include "ui/VornLanguage.h"

namespace base {
class TComponent;
}
namespace forms {
class TControl;
}

namespace ui {

class TTranslator;

// The main translator is the first translator created in the process; every operation below uses
// it. Once it is destroyed there is none, until another translator is created: one created
// earlier does not take its place. While there is a main translator, the text of every install
// error (base::IException) passes through MainTranslateText when the error is created.
//
// Without a main translator each operation does nothing: texts and languages come back as given.

TTranslator* MainTranslator();

// The English text in the main translator's target language.
std::string MainTranslateText(const std::string& englishText);
// The form's texts, now in currentLanguage, into the target language; returns the new language.
TVornLanguage MainTranslateComponent(TVornLanguage currentLanguage, base::TComponent* form);
TVornLanguage MainTranslateComponentTo(TVornLanguage currentLanguage, TVornLanguage toLanguage,
                                       base::TComponent* form);
void MainApplyFont(forms::TControl& form);
void MainApplyFontTo(TVornLanguage toLanguage, forms::TControl& form);

// Called by every translator when it is created and destroyed.
void TranslatorCreated(TTranslator& translator);
void TranslatorDestroyed(TTranslator& translator);

}  // namespace ui

/*
 * Keeps one process-wide pointer to the main translator and forwards texts, forms and fonts to it.
 * TranslatorCreated sets the pointer and the hook for error texts together, TranslatorDestroyed
 * clears both, and the forwarding functions test the pointer at each call, returning their input
 * or doing nothing when it is null.
 */
#include "ui/MainTranslator.h"

#include "base/Exceptions.h"
#include "ui/Translator.h"

namespace ui {

namespace {
TTranslator* mainTranslator = nullptr;
}  // namespace

TTranslator* MainTranslator() {
  return mainTranslator;
}

void TranslatorCreated(TTranslator& translator) {
  // A translator created while one is in place is not remembered, so it cannot step in later.
  if (mainTranslator != nullptr) return;
  mainTranslator = &translator;
  base::SetTranslateTextHook(&MainTranslateText);
}

void TranslatorDestroyed(TTranslator& translator) {
  // Destroying another translator leaves the main one and its hook in place.
  if (mainTranslator != &translator) return;
  mainTranslator = nullptr;
  base::SetTranslateTextHook(nullptr);
}

std::string MainTranslateText(const std::string& englishText) {
  return mainTranslator != nullptr ? mainTranslator->TranslateString(TVornLanguage::vlEnglish, englishText)
                                   : englishText;
}

TVornLanguage MainTranslateComponent(TVornLanguage currentLanguage, base::TComponent* form) {
  return mainTranslator != nullptr ? mainTranslator->TranslateComponent(currentLanguage, form)
                                   : currentLanguage;
}

TVornLanguage MainTranslateComponentTo(TVornLanguage currentLanguage, TVornLanguage toLanguage,
                                       base::TComponent* form) {
  return mainTranslator != nullptr ? mainTranslator->TranslateComponentTo(currentLanguage, toLanguage, form)
                                   : currentLanguage;
}

void MainApplyFont(forms::TControl& form) {
  if (mainTranslator != nullptr) mainTranslator->ApplyFont(form);
}

void MainApplyFontTo(TVornLanguage toLanguage, forms::TControl& form) {
  if (mainTranslator != nullptr) mainTranslator->ApplyFontTo(toLanguage, form);
}

}  // namespace ui

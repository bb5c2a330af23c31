#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/StringList.h"
#include "ui/Language.h"
#include "ui/VornLanguage.h"

namespace forms {
class TControl;
}

namespace ui {

// Carries one string table per language and translates texts, forms and their fonts into the
// target language (TranslateIntoLanguage). A text is translated by finding its entry in the
// language it is in now and taking the entry with the same GLID from the target table; controls
// that carry a GLID take their caption from the target table directly. Lookups never fail: what
// has no entry stays as it is.
//
// The sixteen languages are created with the translator and live as long as it does; project
// text sets their Strings, Font and FontOverride through the published lgChineseSimplified ...
// lgVietnamese. The first translator created in the process becomes the main translator
// (MainTranslator.h).
class TTranslator : public base::TComponent {
 public:
  explicit TTranslator(base::TComponent* owner);
  ~TTranslator() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TVornLanguage TranslateIntoLanguage() const { return translateIntoLanguage_; }
  void SetTranslateIntoLanguage(TVornLanguage language) { translateIntoLanguage_ = language; }
  // The sixteen languages in ordinal order.
  const std::vector<TLanguage*>& Languages() const { return languageList_; }

  // The language object of ident; nullptr for vlUser.
  TLanguage* FindLanguage(TVornLanguage ident) const;
  // The language of the Windows user default locale (vlEnglish for languages without a table).
  TLanguage* UserLanguage() const;
  // UserLanguage() when TranslateIntoLanguage is vlUser, else its language object.
  TLanguage* TargetLanguage() const;

  // text, found by its text (ignoring case) in fromLanguage, in the target language.
  std::string TranslateString(TVornLanguage fromLanguage, const std::string& text) const;
  // The target language's text of glid, or text when it has none.
  std::string TranslateGLID(int32_t glid, const std::string& text) const;
  // result := the target language's memo with the GLID of fromLanguage's memo whose lines equal
  // source; a copy of source when there is none.
  void TranslateLines(TVornLanguage fromLanguage, const base::TStringList& source,
                      base::TStringList& result) const;

  // Translates the texts of component (published string properties except Name, memo lines,
  // list-view column captions, radio-group items) and of every component it owns, forms aside.
  // A TTranslateLabel or TTranslateBitBtn with a nonzero GLID is left to its GLID. Controls are
  // hidden and labels stop sizing themselves while they are translated. Returns the language the
  // texts are in afterwards: TranslateIntoLanguage (as set, vlUser unresolved) when the target
  // table has lines, else fromLanguage.
  TVornLanguage TranslateComponent(TVornLanguage fromLanguage, base::TComponent* component);
  // The same with TranslateIntoLanguage set to toLanguage for the call only.
  TVornLanguage TranslateComponentTo(TVornLanguage fromLanguage, TVornLanguage toLanguage,
                                     base::TComponent* component);

  // Sets the fonts of control and every control inside it for the target language (the English
  // settings while the target table is empty). Raises base::Exception "Unrecognized language"
  // for a language without font settings (Hebrew) unless its Font overrides.
  void ApplyFont(forms::TControl& control);
  void ApplyFontTo(TVornLanguage toLanguage, forms::TControl& control);

 private:
  // The published lgChineseSimplified ... lgVietnamese.
  template <size_t Index>
  TLanguage& LanguageAt() {
    return *languages_[Index];
  }

  TVornLanguage TranslateOneComponent(TVornLanguage fromLanguage, base::TComponent& component);
  void TranslateTexts(TVornLanguage fromLanguage, base::TComponent& component);
  void ApplyLanguageFont(const TLanguage& language, forms::TControl& control);
  // Runs operation with TranslateIntoLanguage set to language, restoring it on every exit.
  template <class F>
  auto WithTarget(TVornLanguage language, F operation);

  std::array<std::unique_ptr<TLanguage>, kLanguageCount> languages_;
  std::vector<TLanguage*> languageList_;
  TVornLanguage translateIntoLanguage_ = TVornLanguage::vlUser;
};

}  // namespace ui

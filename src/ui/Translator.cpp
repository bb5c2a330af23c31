/*
 * Translates by joining two language tables on the GLID: a text is found in the source table, and
 * its GLID picks the entry in the target table. The target is not a parameter of the lookups but
 * the member translateIntoLanguage_, so the methods ending in "To" swap that member for the length
 * of one call. The array owns the languages, while languageList_ holds the same pointers in the
 * same order for searching. A miss at any step gives back the text that was passed in.
 */
#include "ui/Translator.h"

#include <utility>

#include "base/ClassBuilder.h"
#include "platform/UserLanguage.h"
#include "ui/MainTranslator.h"

namespace ui {

// Its return type is deduced, so this definition has to stand above the methods that call it.
// Nested calls work, as each restores the value it found.
template <class F>
auto TTranslator::WithTarget(TVornLanguage language, F operation) {
  const TVornLanguage previous = translateIntoLanguage_;
  translateIntoLanguage_ = language;
  try {
    auto result = operation();
    translateIntoLanguage_ = previous;
    return result;
  } catch (...) {
    translateIntoLanguage_ = previous;
    throw;
  }
}

TTranslator::TTranslator(base::TComponent* owner) : base::TComponent(owner) {
  for (int i = 0; i < kLanguageCount; ++i) {
    auto& language = languages_[static_cast<size_t>(i)];
    // The position in the array is also the index into LanguageAttributes; the published
    // properties rely on this to pair each name with its language.
    language = std::make_unique<TLanguage>(this, LanguageAttributes(i));
    languageList_.push_back(language.get());
  }
  // Announced last, when all the languages exist.
  TranslatorCreated(*this);
}

TTranslator::~TTranslator() {
  // Runs before the members are destroyed, so the languages are still there during this call.
  TranslatorDestroyed(*this);
}

const base::TClassInfo& TTranslator::StaticClassInfo() {
  static const base::TClassInfo info = [] {
    base::TClassBuilder<TTranslator> builder("TTranslator", &base::TComponent::StaticClassInfo());
    // Expands to one Object call per language. The index is a template argument because the
    // builder takes a member function without parameters.
    [&builder]<size_t... Index>(std::index_sequence<Index...>) {
      (builder.Object(std::string(LanguageAttributes(Index).propertyName), &TTranslator::LanguageAt<Index>),
       ...);
    }
    (std::make_index_sequence<kLanguageCount>());
    return builder
        .Enumeration("TranslateIntoLanguage", VornLanguageInfo(), &TTranslator::TranslateIntoLanguage,
                     &TTranslator::SetTranslateIntoLanguage, static_cast<int>(TVornLanguage::vlUser))
        .Creatable()
        .Build();
  }();
  return info;
}

TLanguage* TTranslator::FindLanguage(TVornLanguage ident) const {
  for (TLanguage* language : languageList_) {
    if (language->LanguageIdent() == ident) return language;
  }
  return nullptr;
}

TLanguage* TTranslator::UserLanguage() const {
  try {
    // The low ten bits of a Windows language identifier are the primary language, the rest the
    // regional variant: 0x0407 and 0x0C07 both give 0x07.
    const auto primaryLanguage = static_cast<uint16_t>(platform::UserDefaultLanguage() & 0x3FF);
    return FindLanguage(VornLanguageOfPrimaryLanguage(primaryLanguage));
  } catch (...) {
    // A failure here counts as having no language, which the lookups answer with the untranslated
    // text.
    return nullptr;
  }
}

TLanguage* TTranslator::TargetLanguage() const {
  return translateIntoLanguage_ == TVornLanguage::vlUser ? UserLanguage()
                                                         : FindLanguage(translateIntoLanguage_);
}

namespace {
// FindLanguage has no object for vlUser, so it is resolved first, as TargetLanguage does for the
// target.
TLanguage* SourceLanguage(const TTranslator& translator, TVornLanguage fromLanguage) {
  return fromLanguage == TVornLanguage::vlUser ? translator.UserLanguage()
                                               : translator.FindLanguage(fromLanguage);
}
}  // namespace

std::string TTranslator::TranslateString(TVornLanguage fromLanguage, const std::string& text) const {
  const TLanguage* source = SourceLanguage(*this, fromLanguage);
  if (source == nullptr) return text;
  const TLanguageString* entry = source->StringByText(text);
  if (entry == nullptr) return text;
  const TLanguage* target = TargetLanguage();
  if (target == nullptr) return text;
  const TLanguageString* match = target->StringByGLID(entry->GLID());
  return match != nullptr ? match->Text() : text;
}

std::string TTranslator::TranslateGLID(int32_t glid, const std::string& text) const {
  const TLanguage* target = TargetLanguage();
  const TLanguageString* match = target != nullptr ? target->StringByGLID(glid) : nullptr;
  return match != nullptr ? match->Text() : text;
}

void TTranslator::TranslateLines(TVornLanguage fromLanguage, const base::TStringList& source,
                                 base::TStringList& result) const {
  // The copy is made before any lookup, so a miss further down simply leaves it in place. Each
  // step below passes a null on to the next, and a non-null target implies a non-null memo.
  result.Assign(source);
  const TLanguage* sourceLanguage = SourceLanguage(*this, fromLanguage);
  const TLanguageMemo* memo = sourceLanguage != nullptr ? sourceLanguage->MemoByText(source) : nullptr;
  const TLanguage* target = memo != nullptr ? TargetLanguage() : nullptr;
  const TLanguageMemo* match = target != nullptr ? target->MemoByGLID(memo->GLID()) : nullptr;
  if (match != nullptr) result.Assign(match->Lines());
}

TVornLanguage TTranslator::TranslateComponentTo(TVornLanguage fromLanguage, TVornLanguage toLanguage,
                                                base::TComponent* component) {
  // The returned language is worked out while toLanguage is still in force.
  return WithTarget(toLanguage, [&] { return TranslateComponent(fromLanguage, component); });
}

void TTranslator::ApplyFontTo(TVornLanguage toLanguage, forms::TControl& control) {
  // WithTarget keeps the result in a variable, which cannot be void; the returned true only fills
  // that place.
  WithTarget(toLanguage, [&] {
    ApplyFont(control);
    return true;
  });
}

}  // namespace ui

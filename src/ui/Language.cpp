/*
 * Turns a language's table lines into entries and finds them by identifier or text. Strings
 * reports its changes to ParseStrings, which rebuilds both entry vectors, or a deleted line to
 * LineDeleted, which only shifts line indexes. The lookups scan those vectors from the front and
 * return pointers to entries the language still owns; a later parse destroys the entries behind
 * them.
 */
#include "ui/Language.h"

#include "base/ClassBuilder.h"
#include "ui/StringTableParser.h"
#include "ui/WindowsText.h"

namespace ui {

// strings_ only stores the reference to this language, which is still under construction here. The
// attributes are held by reference too, so they must outlive the language.
TLanguage::TLanguage(TTranslator* translator, const TLanguageAttributes& attributes)
    : translator_(translator), attributes_(attributes), strings_(*this) {}

TLanguage::~TLanguage() = default;

namespace {
// LanguageIdent is published read-only, which the class builder has no form for.
base::TPropertyInfo LanguageIdentProperty() {
  base::TPropertyInfo property;
  property.name = "LanguageIdent";
  property.kind = base::TPropertyKind::Enumeration;
  property.enumInfo = &VornLanguageInfo();
  property.get = [](const base::TPersistent& language) -> base::TPropertyValue {
    const auto ordinal = static_cast<size_t>(static_cast<const TLanguage&>(language).LanguageIdent());
    return base::TIdentValue{VornLanguageInfo().names.at(ordinal)};
  };
  return property;
}
}  // namespace

const base::TClassInfo& TLanguage::StaticClassInfo() {
  static const base::TClassInfo info = [] {
    const base::TClassInfo writable =
        base::TClassBuilder<TLanguage>("TLanguage", &base::TPersistent::StaticClassInfo())
            .Object("Font", static_cast<forms::TFont& (TLanguage::*)()>(&TLanguage::Font))
            .Boolean("FontOverride", &TLanguage::FontOverride, &TLanguage::SetFontOverride, false)
            .Object("Strings", static_cast<TLangFormatStrings& (TLanguage::*)()>(&TLanguage::Strings))
            .Build();
    std::vector<base::TPropertyInfo> properties;
    // Copies the properties one by one to slip LanguageIdent in just before Strings, since the
    // builder cannot add it in its place.
    for (const base::TPropertyInfo* property : writable.AllProperties()) {
      if (property->name == "Strings") properties.push_back(LanguageIdentProperty());
      properties.push_back(*property);
    }
    return base::TClassInfo(writable.Name(), writable.Parent(), std::move(properties), nullptr);
  }();
  return info;
}

std::string TLanguage::FaceName() const {
  return DecodeCodePage(attributes_.faceNameBytes, CodePageOfCharset(attributes_.charset));
}

void TLanguage::ClearElements() {
  stringEntries_.clear();
  memoEntries_.clear();
}

void TLanguage::ParseStrings() {
  if (!autoParse_) return;
  // Clearing comes before parsing: when ParseStringTable throws, the old entries are already gone,
  // and no part of the new table gets in because entries are added only after it returns.
  ClearElements();
  std::vector<TStringTableEntry> entries = ParseStringTable(strings_.Items());
  for (const TStringTableEntry& entry : entries) {
    if (entry.isMemo) {
      memoEntries_.push_back(std::make_unique<TLanguageMemo>(entry.glid, this, entry.lineIndex, entry.lines));
    } else {
      stringEntries_.push_back(
          std::make_unique<TLanguageString>(entry.glid, this, entry.lineIndex, entry.text));
    }
  }
}

void TLanguage::LineDeleted(int index) {
  for (const auto& entry : stringEntries_) {
    if (entry->LineIndex() > index) entry->SetLineIndex(entry->LineIndex() - 1);
  }
}

TLanguageString* TLanguage::StringByGLID(int32_t glid) const {
  for (const auto& entry : stringEntries_) {
    if (entry->GLID() == glid) return entry.get();
  }
  return nullptr;
}

TLanguageMemo* TLanguage::MemoByGLID(int32_t glid) const {
  for (const auto& entry : memoEntries_) {
    if (entry->GLID() == glid) return entry.get();
  }
  return nullptr;
}

TLanguageString* TLanguage::StringByText(std::string_view text) const {
  for (const auto& entry : stringEntries_) {
    if (SameTextIgnoreCase(entry->Text(), text)) return entry.get();
  }
  return nullptr;
}

TLanguageMemo* TLanguage::MemoByText(const base::TStringList& lines) const {
  // The joined text is built once, before the loop; unlike in StringByText, case counts here.
  const std::string wanted = lines.Text();
  for (const auto& entry : memoEntries_) {
    if (entry->Lines().Text() == wanted) return entry.get();
  }
  return nullptr;
}

}  // namespace ui

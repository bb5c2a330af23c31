#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Persistent.h"
#include "base/StringList.h"
#include "forms/Font.h"
#include "ui/LangFormatStrings.h"
#include "ui/LanguageElement.h"
#include "ui/VornLanguage.h"

namespace ui {

class TTranslator;

// One language of a translator: its string table (Strings) parsed into one-line entries and
// memos, its font settings and its fixed attributes. Every change of the table re-parses it while
// AutoParse is on; a malformed table raises the parse error and leaves the language without
// entries, so that it translates nothing.
class TLanguage : public base::TPersistent {
 public:
  TLanguage(TTranslator* translator, const TLanguageAttributes& attributes);
  TLanguage(const TLanguage&) = delete;
  TLanguage& operator=(const TLanguage&) = delete;
  ~TLanguage() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TTranslator* Translator() const { return translator_; }
  TVornLanguage LanguageIdent() const { return attributes_.ident; }
  const TLanguageAttributes& Attributes() const { return attributes_; }
  std::string BitmapName() const { return std::string(attributes_.bitmapName); }
  std::string TableFileName() const { return std::string(attributes_.tableFileName); }
  uint8_t Charset() const { return attributes_.charset; }
  // The face name in program text, decoded from the language's code page; empty for a language
  // that has none.
  std::string FaceName() const;
  int32_t MinimumPointSize() const { return attributes_.minimumPointSize; }

  forms::TFont& Font() { return font_; }
  const forms::TFont& Font() const { return font_; }
  // Copies the attributes of font.
  void SetFont(const forms::TFont& font) { font_.Assign(font); }
  // True makes Font replace the fonts of translated forms whole.
  bool FontOverride() const { return fontOverride_; }
  void SetFontOverride(bool fontOverride) { fontOverride_ = fontOverride; }

  TLangFormatStrings& Strings() { return strings_; }
  const TLangFormatStrings& Strings() const { return strings_; }
  // Copies the lines of strings (and parses once).
  void SetStrings(const base::TStringList& strings) { strings_.Assign(strings); }
  bool AutoParse() const { return autoParse_; }
  void SetAutoParse(bool autoParse) { autoParse_ = autoParse; }

  // Parses Strings into entries (nothing while AutoParse is off); see ParseStringTable. On a
  // parse error the language is left without entries and the error passes on.
  void ParseStrings();
  void ClearElements();
  // Called by Strings when line index was deleted without a re-parse.
  void LineDeleted(int index);

  const std::vector<std::unique_ptr<TLanguageString>>& StringEntries() const { return stringEntries_; }
  const std::vector<std::unique_ptr<TLanguageMemo>>& MemoEntries() const { return memoEntries_; }

  // Lookups take the first match in table order and give nullptr when there is none.
  TLanguageString* StringByGLID(int32_t glid) const;
  TLanguageMemo* MemoByGLID(int32_t glid) const;
  // Compares ignoring case, as Windows does.
  TLanguageString* StringByText(std::string_view text) const;
  // Compares the lines, each followed by a line break, exactly.
  TLanguageMemo* MemoByText(const base::TStringList& lines) const;

 private:
  TTranslator* translator_;
  const TLanguageAttributes& attributes_;
  forms::TFont font_;
  bool fontOverride_ = false;
  bool autoParse_ = true;
  TLangFormatStrings strings_;
  std::vector<std::unique_ptr<TLanguageString>> stringEntries_;
  std::vector<std::unique_ptr<TLanguageMemo>> memoEntries_;
};

}  // namespace ui

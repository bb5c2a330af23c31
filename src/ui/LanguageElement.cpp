/*
 * Builds the parsed entries; a one-line text is cut by its length in code-page bytes, not in
 * characters: of 200 two-byte characters 127 stay, since 128 would need 256 bytes.
 */
#include "ui/LanguageElement.h"

#include "ui/Language.h"
#include "ui/WindowsText.h"

namespace ui {

namespace {
// An entry without a language takes charset 0.
uint32_t CodePageOf(const TLanguage* language) {
  return CodePageOfCharset(language != nullptr ? language->Charset() : 0);
}
}  // namespace

TLanguageString::TLanguageString(int32_t glid, TLanguage* language, int32_t lineIndex, std::string_view text)
    : TLanguageElement(glid, language, lineIndex),
      text_(CutToCodePageBytes(text, CodePageOf(language), kMaxTextBytes)) {}

TLanguageMemo::TLanguageMemo(int32_t glid, TLanguage* language, int32_t lineIndex,
                             const std::vector<std::string>& lines)
    : TLanguageElement(glid, language, lineIndex) {
  lines_.SetItems(lines);
}

}  // namespace ui

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ClassInfo.h"

namespace ui {

// The languages a translator knows, in the order project text numbers them. vlUser names no table
// of its own: it stands for the language of the Windows user default locale, resolved when used.
enum class TVornLanguage : uint8_t {
  vlChineseSimplified,
  vlCzech,
  vlDanish,
  vlEnglish,
  vlFrench,
  vlGerman,
  vlGreek,
  vlHebrew,
  vlItalian,
  vlJapanese,
  vlKorean,
  vlPolish,
  vlPortugese,
  vlRussian,
  vlSpanish,
  vlUser,
  vlVietnamese,
};
const base::TEnumInfo& VornLanguageInfo();

// The fixed facts of one language that has a table. The face name is given as the bytes of its
// code page (some are in Far Eastern scripts); a language without a face name (Hebrew) cannot
// have its fonts applied.
struct TLanguageAttributes {
  TVornLanguage ident;
  std::string_view propertyName;  // the translator's published property
  std::string_view tableFileName;
  std::string_view bitmapName;
  uint8_t charset;
  std::string_view faceNameBytes;
  int32_t minimumPointSize;
};

// The sixteen languages with tables, in ordinal order (vlUser left out).
inline constexpr int kLanguageCount = 16;
const TLanguageAttributes& LanguageAttributes(int index);
// The attributes of ident, or nullptr for vlUser and values outside the enumeration.
const TLanguageAttributes* FindLanguageAttributes(TVornLanguage ident);

// The Windows code page of a font character set (1252 for ANSI and any set not listed).
uint32_t CodePageOfCharset(uint8_t charset);

// The language of a Windows primary language identifier (the low 10 bits of a language id):
// the languages with tables map to themselves, every other one to vlEnglish.
TVornLanguage VornLanguageOfPrimaryLanguage(uint16_t primaryLanguage);

}  // namespace ui

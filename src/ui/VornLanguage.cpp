/*
 * Holds a constant table of per-language facts, two ways to look up a row, and two mappings from
 * Windows numbers: font charset to code page and primary language to enumerator. The table has
 * sixteen rows for seventeen enumerators because vlUser has none. Row index and ordinal therefore
 * agree up to vlSpanish (14) and part after it: vlVietnamese has ordinal 16 but sits in row 15.
 */
#include "ui/VornLanguage.h"

#include <array>

namespace ui {

namespace {

using enum TVornLanguage;

// Charsets are Windows font character sets: 134 GB2312, 238 East Europe, 0 ANSI, 177 Hebrew,
// 128 Shift-JIS, 129 Hangeul, 204 Russian, 163 Vietnamese.
constexpr std::array<TLanguageAttributes, kLanguageCount> kAttributes{{
    // "\xB7\x73\xB2\xD3\xA9\xFA\xC5" is the face name exactly as the original tables carry it.
    {vlChineseSimplified, "lgChineseSimplified", "vrniChineseSimplified.txt", "BM_LANG_SIMPCHINESE", 134,
     "\xB7\x73\xB2\xD3\xA9\xFA\xC5", 9},
    {vlCzech, "lgCzech", "vrniCzech.txt", "BM_LANG_CZECH", 238, "Arial", 8},
    {vlDanish, "lgDanish", "vrniDanish.txt", "BM_LANG_DANISH", 0, "Arial", 8},
    {vlEnglish, "lgEnglish", "vrniEnglish.txt", "BM_LANG_ENGLISH", 0, "Arial", 8},
    {vlFrench, "lgFrench", "vrniFrench.txt", "BM_LANG_FRENCH", 0, "Arial", 8},
    {vlGerman, "lgGerman", "vrniGerman.txt", "BM_LANG_GERMAN", 0, "MS Sans Serif", 8},
    {vlGreek, "lgGreek", "vrniGreek.txt", "BM_LANG_GREEK", 0, "SGreek", 8},
    {vlHebrew, "lgHebrew", "vrniHebrew.txt", "BM_LANG_HEBREW", 177, "", 0},
    {vlItalian, "lgItalian", "vrniItalian.txt", "BM_LANG_ITALIAN", 0, "Arial", 8},
    // MS PGothic in Japanese script (Shift-JIS).
    {vlJapanese, "lgJapanese", "vrniJapanese.txt", "BM_LANG_JAPANESE", 128,
     "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 9},
    // Batang in Korean script.
    {vlKorean, "lgKorean", "vrniKorean.txt", "BM_LANG_KOREAN", 129, "\xB9\xD9\xC5\xC1", 9},
    {vlPolish, "lgPolish", "vrniPolish.txt", "BM_LANG_POLISH", 238, "Arial", 8},
    {vlPortugese, "lgPortugese", "vrniPortugese.txt", "BM_LANG_PORTUGESE", 238, "Arial", 8},
    {vlRussian, "lgRussian", "vrniRussian.txt", "BM_LANG_RUSSIAN", 204, "Arial", 8},
    {vlSpanish, "lgSpanish", "vrniSpanish.txt", "BM_LANG_SPANISH", 0, "Arial", 8},
    {vlVietnamese, "lgVietnamese", "vrniVietnamese.txt", "BM_LANG_VIETNAMESE", 163, "Arial", 8},
}};

}  // namespace

// The names carry no numbers, so only their order ties them to the enumerators. It must follow the
// declaration of TVornLanguage, including vlUser, which has no row in kAttributes.
const base::TEnumInfo& VornLanguageInfo() {
  static const base::TEnumInfo info{
      "TVornLanguage",
      {"vlChineseSimplified", "vlCzech", "vlDanish", "vlEnglish", "vlFrench", "vlGerman", "vlGreek",
       "vlHebrew", "vlItalian", "vlJapanese", "vlKorean", "vlPolish", "vlPortugese", "vlRussian", "vlSpanish",
       "vlUser", "vlVietnamese"}};
  return info;
}

const TLanguageAttributes& LanguageAttributes(int index) {
  // A row index, not an ordinal. Anything outside 0 to 15 throws std::out_of_range; a negative
  // index becomes a huge size_t and ends the same way.
  return kAttributes.at(static_cast<size_t>(index));
}

const TLanguageAttributes* FindLanguageAttributes(TVornLanguage ident) {
  // Searches by ident instead of indexing with the ordinal, which would run past the last row for
  // vlVietnamese.
  for (const TLanguageAttributes& attributes : kAttributes) {
    if (attributes.ident == ident) return &attributes;
  }
  return nullptr;
}

uint32_t CodePageOfCharset(uint8_t charset) {
  switch (charset) {
    case 134:
      return 936;
    case 238:
      return 1250;
    case 177:
      return 1255;
    case 128:
      return 932;
    case 129:
      return 949;
    case 204:
      return 1251;
    case 163:
      return 1258;
    // Charset 0 has no case of its own and gets its 1252 here.
    default:
      return 1252;
  }
}

// Expects the low 10 bits already masked out: 0x07 gives vlGerman, but the full id 0x0407 matches
// no case and gives vlEnglish. English itself (0x09) also arrives through the default.
TVornLanguage VornLanguageOfPrimaryLanguage(uint16_t primaryLanguage) {
  switch (primaryLanguage) {
    case 0x04:
      return vlChineseSimplified;
    case 0x05:
      return vlCzech;
    case 0x06:
      return vlDanish;
    case 0x07:
      return vlGerman;
    case 0x08:
      return vlGreek;
    case 0x0A:
      return vlSpanish;
    case 0x0C:
      return vlFrench;
    case 0x0D:
      return vlHebrew;
    case 0x10:
      return vlItalian;
    case 0x11:
      return vlJapanese;
    case 0x12:
      return vlKorean;
    case 0x15:
      return vlPolish;
    case 0x16:
      return vlPortugese;
    case 0x19:
      return vlRussian;
    case 0x2A:
      return vlVietnamese;
    default:
      return vlEnglish;
  }
}

}  // namespace ui

/*
 * Turns the language and character-set enumerations into numeric codes, and describes those
 * enumerations and the version texts to the property system. The code tables and name lists are
 * indexed by enumerator ordinal, so their order is tied to the declarations in the header: a value
 * added, removed or moved there has to be changed here in both places. The class description
 * reaches the texts through the private Get and Set templates, with one instantiation of each per
 * field.
 */
#include "archive/VersionInfo.h"

#include "base/ClassBuilder.h"

namespace archive {

namespace {
// Identifiers of the languages after lnBahasa; those up to it are 1025 plus their position.
constexpr uint16_t kLaterLanguageCodes[] = {2052, 2055, 2057, 2058, 2060, 2064,
                                            2067, 2068, 2070, 2074, 3084, 4108};
// One code page for each TCharacterSet value, in declaration order: csASCII is at position 0, and
// csMultilingual at position 7, which holds 1252.
constexpr uint16_t kCharacterSetCodes[] = {0, 932, 949, 950, 1200, 1250, 1251, 1252, 1253, 1254, 1255, 1256};
}  // namespace

// Computes the code for the first 33 languages and looks up the others. lnUSEnglish has ordinal 8
// and gives 1025 + 8 = 1033; lnBahasa has ordinal 32 and gives 1057. The argument must be a
// declared enumerator, since its ordinal goes straight into the table index.
uint16_t LanguageCode(TLanguage language) {
  const auto ordinal = static_cast<size_t>(language);
  // The boundary between the two schemes: this has to stay the first enumerator whose code is in
  // kLaterLanguageCodes.
  const auto firstLater = static_cast<size_t>(TLanguage::lnSimplifiedChinese);
  if (ordinal < firstLater) return static_cast<uint16_t>(1025 + ordinal);
  // lnSimplifiedChinese lands on index 0 (2052), and lnSwissFrench, ordinal 44, on 44 - 33 = 11,
  // the last entry (4108).
  return kLaterLanguageCodes[ordinal - firstLater];
}

// Indexes the table by ordinal without a range check, so the argument must be a declared
// enumerator; csJapan, ordinal 1, gives 932.
uint16_t CharacterSetCode(TCharacterSet characterSet) {
  return kCharacterSetCodes[static_cast<size_t>(characterSet)];
}

// The names stand in declaration order, so a name's position equals its enumerator's ordinal. The
// object is a function-local static, built on the first call and shared by later ones, so callers
// may keep the reference.
const base::TEnumInfo& LanguageInfo() {
  static const base::TEnumInfo info{"TLanguage",
                                    {"lnArabic",
                                     "lnBulgarian",
                                     "lnCatalan",
                                     "lnTraditionalChinese",
                                     "lnCzech",
                                     "lnDanish",
                                     "lnGerman",
                                     "lnGreek",
                                     "lnUSEnglish",
                                     "lnCastilianSpanish",
                                     "lnFinnish",
                                     "lnFrench",
                                     "lnHebrew",
                                     "lnHungarian",
                                     "lnIcelandic",
                                     "lnItalian",
                                     "lnJapanese",
                                     "lnKorean",
                                     "lnDutch",
                                     "lnNorwegianBokmal",
                                     "lnPolish",
                                     "lnBrazilianPortuguese",
                                     "lnRhaetoRomanic",
                                     "lnRomanian",
                                     "lnRussian",
                                     "lnCroatoSerbian",
                                     "lnSlovak",
                                     "lnAlbanian",
                                     "lnSwedish",
                                     "lnThai",
                                     "lnTurkish",
                                     "lnUrdu",
                                     "lnBahasa",
                                     "lnSimplifiedChinese",
                                     "lnSwissGerman",
                                     "lnUKEnglish",
                                     "lnMexicanSpanish",
                                     "lnBelgianFrench",
                                     "lnSwissItalian",
                                     "lnBelgianDutch",
                                     "lnNorwegianNynorsk",
                                     "lnPortuguese",
                                     "lnSerboCroatian",
                                     "lnCanadianFrench",
                                     "lnSwissFrench"}};
  return info;
}

// These names follow the same order as TCharacterSet and kCharacterSetCodes; a change to one of
// the three needs the same change in the others.
const base::TEnumInfo& CharacterSetInfo() {
  static const base::TEnumInfo info{
      "TCharacterSet",
      {"csASCII", "csJapan", "csKorea", "csTaiwan", "csUnicode", "csLatin2", "csCyrillic", "csMultilingual",
       "csGreek", "csTurkish", "csHebrew", "csArabic"}};
  return info;
}

// Publishes each text under its field's name, building the description once, on the first call.
// NotStored follows each String call separately, so a text added here needs its own to stay out of
// the stored component.
const base::TClassInfo& TVersionInfo::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TVersionInfo>("TVersionInfo", &base::TPersistent::StaticClassInfo())
          .String("Comment", &TVersionInfo::Get<viComment>, &TVersionInfo::Set<viComment>)
          .NotStored()
          .String("CompanyName", &TVersionInfo::Get<viCompanyName>, &TVersionInfo::Set<viCompanyName>)
          .NotStored()
          .String("FileDescription", &TVersionInfo::Get<viFileDescription>,
                  &TVersionInfo::Set<viFileDescription>)
          .NotStored()
          .String("FileVersion", &TVersionInfo::Get<viFileVersion>, &TVersionInfo::Set<viFileVersion>)
          .NotStored()
          .String("InternalName", &TVersionInfo::Get<viInternalName>, &TVersionInfo::Set<viInternalName>)
          .NotStored()
          .String("LegalCopyright", &TVersionInfo::Get<viLegalCopyright>,
                  &TVersionInfo::Set<viLegalCopyright>)
          .NotStored()
          .String("LegalTradeMarks", &TVersionInfo::Get<viLegalTradeMarks>,
                  &TVersionInfo::Set<viLegalTradeMarks>)
          .NotStored()
          .String("OriginalFileName", &TVersionInfo::Get<viOriginalFileName>,
                  &TVersionInfo::Set<viOriginalFileName>)
          .NotStored()
          .String("PrivateBuild", &TVersionInfo::Get<viPrivateBuild>, &TVersionInfo::Set<viPrivateBuild>)
          .NotStored()
          .String("ProductName", &TVersionInfo::Get<viProductName>, &TVersionInfo::Set<viProductName>)
          .NotStored()
          .String("ProductVersion", &TVersionInfo::Get<viProductVersion>,
                  &TVersionInfo::Set<viProductVersion>)
          .NotStored()
          .String("SpecialBuild", &TVersionInfo::Get<viSpecialBuild>, &TVersionInfo::Set<viSpecialBuild>)
          .NotStored()
          .String("FileOS", &TVersionInfo::Get<viFileOS>, &TVersionInfo::Set<viFileOS>)
          .NotStored()
          .String("FileType", &TVersionInfo::Get<viFileType>, &TVersionInfo::Set<viFileType>)
          .NotStored()
          .String("FileSubType", &TVersionInfo::Get<viFileSubType>, &TVersionInfo::Set<viFileSubType>)
          .NotStored()
          .Build();
  return info;
}

// Copies all the texts when source is a TVersionInfo or derives from it, and leaves any other
// source to the base class.
void TVersionInfo::Assign(const base::TPersistent& source) {
  const auto* other = dynamic_cast<const TVersionInfo*>(&source);
  if (other == nullptr) {
    base::TPersistent::Assign(source);
    return;
  }
  // The whole array is replaced, so texts that are empty in the source become empty here too.
  fields_ = other->fields_;
}

}  // namespace archive

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ClassInfo.h"
#include "base/Persistent.h"

namespace archive {

// The language part of a string-table key of a version resource.
enum class TLanguage {
  lnArabic,
  lnBulgarian,
  lnCatalan,
  lnTraditionalChinese,
  lnCzech,
  lnDanish,
  lnGerman,
  lnGreek,
  lnUSEnglish,
  lnCastilianSpanish,
  lnFinnish,
  lnFrench,
  lnHebrew,
  lnHungarian,
  lnIcelandic,
  lnItalian,
  lnJapanese,
  lnKorean,
  lnDutch,
  lnNorwegianBokmal,
  lnPolish,
  lnBrazilianPortuguese,
  lnRhaetoRomanic,
  lnRomanian,
  lnRussian,
  lnCroatoSerbian,
  lnSlovak,
  lnAlbanian,
  lnSwedish,
  lnThai,
  lnTurkish,
  lnUrdu,
  lnBahasa,
  lnSimplifiedChinese,
  lnSwissGerman,
  lnUKEnglish,
  lnMexicanSpanish,
  lnBelgianFrench,
  lnSwissItalian,
  lnBelgianDutch,
  lnNorwegianNynorsk,
  lnPortuguese,
  lnSerboCroatian,
  lnCanadianFrench,
  lnSwissFrench
};

// The code-page part of a string-table key of a version resource.
enum class TCharacterSet {
  csASCII,
  csJapan,
  csKorea,
  csTaiwan,
  csUnicode,
  csLatin2,
  csCyrillic,
  csMultilingual,
  csGreek,
  csTurkish,
  csHebrew,
  csArabic
};

// The Windows language identifier of a language (lnUSEnglish is 1033).
uint16_t LanguageCode(TLanguage language);
// The code page of a character set (csMultilingual is 1252).
uint16_t CharacterSetCode(TCharacterSet characterSet);

// The value names, for published properties of these types.
const base::TEnumInfo& LanguageInfo();
const base::TEnumInfo& CharacterSetInfo();

// The texts read from a file's version resource: its string table and the readable form of its
// fixed part. None of them is stored with the component that owns it.
class TVersionInfo : public base::TPersistent {
 public:
  // The fifteen texts, in their published order.
  enum TField {
    viComment,
    viCompanyName,
    viFileDescription,
    viFileVersion,
    viInternalName,
    viLegalCopyright,
    viLegalTradeMarks,
    viOriginalFileName,
    viPrivateBuild,
    viProductName,
    viProductVersion,
    viSpecialBuild,
    viFileOS,
    viFileType,
    viFileSubType
  };
  static constexpr size_t kFieldCount = 15;
  using TFields = std::array<std::string, kFieldCount>;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Assign(const base::TPersistent& source) override;

  const TFields& Fields() const { return fields_; }
  const std::string& Field(TField field) const { return fields_[field]; }
  void SetField(TField field, std::string value) { fields_[field] = std::move(value); }
  void Clear() { fields_ = {}; }

  const std::string& Comment() const { return fields_[viComment]; }
  const std::string& CompanyName() const { return fields_[viCompanyName]; }
  const std::string& FileDescription() const { return fields_[viFileDescription]; }
  const std::string& FileVersion() const { return fields_[viFileVersion]; }
  const std::string& InternalName() const { return fields_[viInternalName]; }
  const std::string& LegalCopyright() const { return fields_[viLegalCopyright]; }
  const std::string& LegalTradeMarks() const { return fields_[viLegalTradeMarks]; }
  const std::string& OriginalFileName() const { return fields_[viOriginalFileName]; }
  const std::string& PrivateBuild() const { return fields_[viPrivateBuild]; }
  const std::string& ProductName() const { return fields_[viProductName]; }
  const std::string& ProductVersion() const { return fields_[viProductVersion]; }
  const std::string& SpecialBuild() const { return fields_[viSpecialBuild]; }
  const std::string& FileOS() const { return fields_[viFileOS]; }
  const std::string& FileType() const { return fields_[viFileType]; }
  const std::string& FileSubType() const { return fields_[viFileSubType]; }

 private:
  template <TField F>
  const std::string& Get() const {
    return fields_[F];
  }
  template <TField F>
  void Set(const std::string& value) {
    fields_[F] = value;
  }

  TFields fields_;
};

}  // namespace archive

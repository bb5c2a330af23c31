/*
 * Reads prebuilt fixture files through TVersionResource and checks which texts reach its
 * TVersionInfo. File name, language and character set together choose what is read: the last two
 * name a string table, while file version, system, type and subtype come from the fixed part
 * whichever table is chosen. Setting one of the three reads the file again at once, except between
 * SetLoading and Loaded. Most tests go through FieldsOf, and the others keep one object alive to
 * watch its texts change from call to call.
 */
#include "archive/VersionResource.h"

#include <gtest/gtest.h>

#include "VersionFixtureFiles.h"
#include "archive/ProgramFile.h"

namespace {

using archive::TCharacterSet;
using archive::TLanguage;
using archive::TVersionInfo;
using archive::TVersionResource;
using versiontest::Fixture;

// Returns the fields by value, since the resource they belong to ends with this function.
TVersionInfo::TFields FieldsOf(const std::string& fileName, TLanguage language = TLanguage::lnUSEnglish,
                               TCharacterSet characterSet = TCharacterSet::csMultilingual) {
  TVersionResource resource(nullptr);
  resource.SetFileName(fileName);
  resource.SetLanguage(language);
  resource.SetCharacterSet(characterSet);
  return resource.VersionInfo().Fields();
}

TEST(VersionResourceTest, ReadsEveryTextOfTheChosenStringTable) {
  // Listed in the order of the TVersionInfo fields. The last three are derived from codes in the
  // fixed part, and the subtype is empty because an application has none.
  const TVersionInfo::TFields expected = {
      "A fixture for the version reader",  // the "Comment" key, not the usual "Comments"
      "Fixture Makers Ltd.",
      "Version reader fixture",
      "1.2.3.4",  // from the fixed part, never the string table's "9.9.9.9"
      "full",
      "Copyright 2024 Fixture Makers",
      "Fixture(TM)",
      "full.exe",
      "private 7",
      "Fixture Suite",
      "1.2 beta",  // the string replaces the numeric 1.2.0.0
      "special 8",
      "Windows NT with 32 bit Windows",
      "Application",
      "",
  };
  // The same resource in a 64-bit and a 32-bit image, so finding it must not depend on the layout
  // of either.
  EXPECT_EQ(FieldsOf(Fixture("full64.exe")), expected);
  EXPECT_EQ(FieldsOf(Fixture("full32.dll")), expected);
}

TEST(VersionResourceTest, LanguageAndCharacterSetChooseTheStringTable) {
  struct TCase {
    TLanguage language;
    TCharacterSet characterSet;
    const char* companyName;
  };
  // Both halves of the key must match. German exists with csUnicode but not with csMultilingual,
  // and the latter gives an empty name, not the nearest table. The stored key 041904e3 is found
  // although keys are built in upper case.
  const TCase cases[] = {
      {TLanguage::lnUSEnglish, TCharacterSet::csMultilingual, "Fixture Makers Ltd."},
      {TLanguage::lnRussian, TCharacterSet::csCyrillic, "Фикстура"},  // stored as 041904e3
      {TLanguage::lnGerman, TCharacterSet::csUnicode, "Müller GmbH"},
      {TLanguage::lnCanadianFrench, TCharacterSet::csMultilingual, "Québec Ltée"},
      {TLanguage::lnSwissFrench, TCharacterSet::csMultilingual, "Genève SA"},
      {TLanguage::lnJapanese, TCharacterSet::csUnicode, "株式会社"},
      {TLanguage::lnGerman, TCharacterSet::csMultilingual, ""},
      {TLanguage::lnUKEnglish, TCharacterSet::csMultilingual, ""},
      {TLanguage::lnRussian, TCharacterSet::csMultilingual, ""},
  };
  for (const auto& c : cases) {
    const auto fields = FieldsOf(Fixture("full32.dll"), c.language, c.characterSet);
    EXPECT_EQ(fields[TVersionInfo::viCompanyName], c.companyName) << c.companyName;
    // Holds for the missing tables too, because the number comes from the fixed part.
    EXPECT_EQ(fields[TVersionInfo::viFileVersion], "1.2.3.4");
  }
  // A table without a ProductVersion string leaves the numeric one.
  const auto russian = FieldsOf(Fixture("full32.dll"), TLanguage::lnRussian, TCharacterSet::csCyrillic);
  // Shows that the Russian table was really found, so the numeric ProductVersion below is a
  // fallback for one string and not for a whole table.
  EXPECT_EQ(russian[TVersionInfo::viProductName], "Набор");
  EXPECT_EQ(russian[TVersionInfo::viProductVersion], "1.2.0.0");
  EXPECT_EQ(russian[TVersionInfo::viComment], "");
}

TEST(VersionResourceTest, FilesWithAFixedPartOnly) {
  // With no strings at all, both versions still appear in numeric form, and type and subtype are
  // translated together: Sound is a subtype of drivers.
  const TVersionInfo::TFields driver = {"",
                                        "",
                                        "",
                                        "5.1.2600.0",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "5.1.0.0",
                                        "",
                                        "Windows 3.0 or later with MS-Dos",
                                        "Device Driver",
                                        "Sound"};
  EXPECT_EQ(FieldsOf(Fixture("driver64.dll")), driver);
  // This file does have a product name, but no version strings. Its product version has the
  // largest value in all four words, which would show any signed reading as negative numbers.
  const TVersionInfo::TFields font = {
      "", "",        "",     "0.0.0.1", "", "", "", "", "", "Fixture Font", "65535.65535.65535.65535",
      "", "Unknown", "Font", "TrueType"};
  EXPECT_EQ(FieldsOf(Fixture("font32.dll")), font);
}

TEST(VersionResourceTest, FilesWithoutVersionInformationLeaveEveryTextEmpty) {
  TVersionResource resource(nullptr);
  for (const char* name : {"no-resources32.exe", "strings-only64.dll", "missing.dll"}) {
    // Loads a file with full information before each case, so that empty texts afterwards prove
    // they were cleared and not merely never filled.
    resource.SetFileName(Fixture("full64.exe"));
    ASSERT_EQ(resource.VersionInfo().CompanyName(), "Fixture Makers Ltd.");
    resource.SetFileName(Fixture(name));
    EXPECT_EQ(resource.VersionInfo().Fields(), TVersionInfo::TFields{}) << name;
  }
  resource.SetFileName("");
  EXPECT_EQ(resource.VersionInfo().Fields(), TVersionInfo::TFields{});
}

TEST(VersionResourceTest, EachWriterReadsAgainAtOnceExceptWhileLoading) {
  TVersionResource resource(nullptr);
  // A new object starts out with the running program's own file and the table 040904E4.
  EXPECT_EQ(resource.FileName(), archive::ProgramFileName());
  EXPECT_EQ(resource.Language(), TLanguage::lnUSEnglish);
  EXPECT_EQ(resource.CharacterSet(), TCharacterSet::csMultilingual);
  resource.SetFileName(Fixture("full64.exe"));
  EXPECT_EQ(resource.VersionInfo().CompanyName(), "Fixture Makers Ltd.");
  // Language and character set change one at a time, so for a moment they name 041904E4, a table
  // the file lacks. The empty name shows that the setter did not wait for the second change.
  resource.SetLanguage(TLanguage::lnRussian);
  EXPECT_EQ(resource.VersionInfo().CompanyName(), "");
  resource.SetCharacterSet(TCharacterSet::csCyrillic);
  EXPECT_EQ(resource.VersionInfo().CompanyName(), "Фикстура");

  TVersionResource loading(nullptr);
  // From here on the setters only store their values, so a group of properties can arrive in any
  // order without a reading for each.
  loading.SetLoading();
  loading.SetFileName(Fixture("full64.exe"));
  loading.SetLanguage(TLanguage::lnGerman);
  loading.SetCharacterSet(TCharacterSet::csUnicode);
  EXPECT_EQ(loading.VersionInfo().CompanyName(), "");
  // Ends the loading state and reads once, with all three values in place.
  loading.Loaded();
  EXPECT_EQ(loading.VersionInfo().CompanyName(), "Müller GmbH");
}

TEST(VersionResourceTest, PublishedProperties) {
  const auto& info = TVersionResource::StaticClassInfo();
  const auto* fileName = info.FindProperty("FileName");
  ASSERT_NE(fileName, nullptr);
  // Left out of project text while it names the program itself.
  EXPECT_EQ(fileName->defaultValue, base::TPropertyValue(archive::ProgramFileName()));
  const auto* language = info.FindProperty("Language");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->defaultValue, base::TPropertyValue(base::TIdentValue{"lnUSEnglish"}));
  const auto* characterSet = info.FindProperty("CharacterSet");
  ASSERT_NE(characterSet, nullptr);
  EXPECT_EQ(characterSet->defaultValue, base::TPropertyValue(base::TIdentValue{"csMultilingual"}));

  TVersionResource resource(nullptr);
  // The enumerations are set by identifier, as they appear in project text, and take effect like
  // the direct setters.
  language->set(resource, base::TIdentValue{"lnRussian"});
  characterSet->set(resource, base::TIdentValue{"csCyrillic"});
  fileName->set(resource, Fixture("full32.dll"));
  const auto* versionInfo = info.FindProperty("VersionInfo");
  ASSERT_NE(versionInfo, nullptr);
  ASSERT_EQ(versionInfo->kind, base::TPropertyKind::Object);
  auto* texts = dynamic_cast<TVersionInfo*>(versionInfo->object(resource));
  // The property hands out the resource's own object, not a copy, so its texts follow later
  // readings.
  ASSERT_EQ(texts, &resource.VersionInfo());
  EXPECT_EQ(texts->CompanyName(), "Фикстура");
}

}  // namespace

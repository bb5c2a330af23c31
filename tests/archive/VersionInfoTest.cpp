/*
 * Checks the tables and formatting that turn numbers from a version resource into texts, and the
 * property list of TVersionInfo. Languages and character sets map to the two numbers from which
 * StringTableKey makes the name of a string table. The codes of the fixed part map to
 * descriptions, with fallbacks for those unlisted. The last test ties the published properties to
 * the Fields array by position, so their order matters as much as their names.
 */
#include "archive/VersionInfo.h"

#include <gtest/gtest.h>

#include "archive/FixedFileInfo.h"
#include "archive/VersionInfoReading.h"

namespace {

using archive::TCharacterSet;
using archive::TLanguage;
using archive::TVersionInfo;

TEST(VersionInfoTest, EveryLanguageMapsToItsWindowsIdentifier) {
  // In enumeration order: the first 33 are 1025 upwards, the rest from their own table.
  const uint16_t expected[] = {1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036,
                               1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048,
                               1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 2052, 2055, 2057,
                               2058, 2060, 2064, 2067, 2068, 2070, 2074, 3084, 4108};
  const auto& names = archive::LanguageInfo().names;
  // Stops here on a mismatch, since the loop below uses an index into names to read expected as
  // well.
  ASSERT_EQ(names.size(), std::size(expected));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(archive::LanguageCode(static_cast<TLanguage>(i)), expected[i]) << names[i];
  }
  // The loop compares codes only, so these names pin the enumeration order at some positions:
  // index 8 is 1025 + 8 = 1033, and 32 is the last of the unbroken run, 1057. Index 44 is the last
  // entry of all.
  EXPECT_EQ(names[8], "lnUSEnglish");
  EXPECT_EQ(names[24], "lnRussian");
  EXPECT_EQ(names[32], "lnBahasa");
  EXPECT_EQ(names[44], "lnSwissFrench");
}

TEST(VersionInfoTest, EveryCharacterSetMapsToItsCodePage) {
  const std::pair<const char*, uint16_t> expected[] = {
      {"csASCII", 0},      {"csJapan", 932},    {"csKorea", 949},     {"csTaiwan", 950},
      {"csUnicode", 1200}, {"csLatin2", 1250},  {"csCyrillic", 1251}, {"csMultilingual", 1252},
      {"csGreek", 1253},   {"csTurkish", 1254}, {"csHebrew", 1255},   {"csArabic", 1256}};
  const auto& names = archive::CharacterSetInfo().names;
  ASSERT_EQ(names.size(), std::size(expected));
  // The index serves as the enumerator's value, so the names must be listed in enumeration order
  // and without gaps.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], expected[i].first);
    EXPECT_EQ(archive::CharacterSetCode(static_cast<TCharacterSet>(i)), expected[i].second) << names[i];
  }
}

TEST(VersionInfoTest, StringTableKeysAreUpperCaseHexadecimal) {
  using archive::CharacterSetCode;
  using archive::LanguageCode;
  // Each number becomes four hexadecimal digits, language first: 1033 is 0x0409 and 1252 is
  // 0x04E4. Leading zeros are kept, so the key is eight characters long even for a character set
  // of 0.
  EXPECT_EQ(archive::StringTableKey(LanguageCode(TLanguage::lnUSEnglish),
                                    CharacterSetCode(TCharacterSet::csMultilingual)),
            "040904E4");
  EXPECT_EQ(archive::StringTableKey(LanguageCode(TLanguage::lnRussian),
                                    CharacterSetCode(TCharacterSet::csCyrillic)),
            "041904E3");
  EXPECT_EQ(archive::StringTableKey(LanguageCode(TLanguage::lnSwissFrench),
                                    CharacterSetCode(TCharacterSet::csASCII)),
            "100C0000");
  EXPECT_EQ(archive::StringTableKey(0xABCD, 0xEF01), "ABCDEF01");
}

TEST(VersionInfoTest, FixedPartTexts) {
  // The combinations are matched as whole codes, not put together from their two words: 0x40000
  // and 1 each have a text, yet 0x40001 is Unknown.
  const std::pair<uint32_t, const char*> os[] = {
      {1, "Windows 3.0 or later"},
      {2, "16 bit OS/2 Presentation Manager"},
      {3, "32 bit OS/2 Presentation Manager"},
      {4, "32 bit Windows"},
      {0x10000, "MS-Dos"},
      {0x10001, "Windows 3.0 or later with MS-Dos"},
      {0x10004, "32 bit Windows with MS-Dos"},
      {0x20000, "16 bit OS/2"},
      {0x20002, "16 bit OS/2 with Presentation Manager"},
      {0x30000, "32 bit OS/2"},
      {0x30003, "32 bit OS/2 with Presentation Manager"},
      {0x40000, "Windows NT"},
      {0x40004, "Windows NT with 32 bit Windows"},
      {0, "Unknown"},
      {0x40001, "Unknown"},
  };
  for (const auto& [code, text] : os) EXPECT_EQ(archive::FileOSText(code), text) << code;

  // The known types have a gap at 6, which reads as Unknown just as 0 does.
  const std::pair<uint32_t, const char*> types[] = {{1, "Application"},           {2, "Dynamic-Link Library"},
                                                    {3, "Device Driver"},         {4, "Font"},
                                                    {5, "Virtual Device Driver"}, {6, "Unknown"},
                                                    {7, "Static-Link Library"},   {0, "Unknown"}};
  for (const auto& [code, text] : types) EXPECT_EQ(archive::FileTypeText(code), text) << code;

  // A subtype has meaning only together with its type: 3 is Language for a driver (type 3) but
  // TrueType for a font (type 4). Within these two types an unlisted subtype gives Unknown, while
  // the other types listed here give an empty text.
  const std::tuple<uint32_t, uint32_t, const char*> subtypes[] = {
      {3, 1, "Printer"},  {3, 2, "Keyboard"},
      {3, 3, "Language"}, {3, 4, "Display"},
      {3, 5, "Mouse"},    {3, 6, "Network"},
      {3, 7, "System"},   {3, 8, "Installable"},
      {3, 9, "Sound"},    {3, 10, "Communications"},
      {3, 11, "Unknown"}, {3, 0, "Unknown"},
      {4, 1, "Raster"},   {4, 2, "Vector"},
      {4, 3, "TrueType"}, {4, 4, "Unknown"},
      {1, 1, ""},         {2, 3, ""},
      {5, 1, ""},         {7, 3, ""}};
  for (const auto& [type, subtype, text] : subtypes) {
    EXPECT_EQ(archive::FileSubTypeText(type, subtype), text) << type << "/" << subtype;
  }
}

TEST(VersionInfoTest, DottedVersionsAreTheFourWordsInDecimal) {
  // Each argument holds two words, the high one first: 0x00010002 gives 1.2 and 0x00030004 gives
  // 3.4.
  EXPECT_EQ(archive::DottedVersion(0x00010002, 0x00030004), "1.2.3.4");
  EXPECT_EQ(archive::DottedVersion(0xFFFFFFFF, 0), "65535.65535.0.0");
}

TEST(VersionInfoTest, PublishesFifteenTextsInOrderNoneStored) {
  const char* expected[] = {"Comment",      "CompanyName",    "FileDescription", "FileVersion",
                            "InternalName", "LegalCopyright", "LegalTradeMarks", "OriginalFileName",
                            "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild",
                            "FileOS",       "FileType",       "FileSubType"};
  const auto properties = TVersionInfo::StaticClassInfo().AllProperties();
  ASSERT_EQ(properties.size(), std::size(expected));
  TVersionInfo info;
  for (size_t i = 0; i < properties.size(); ++i) {
    EXPECT_EQ(properties[i]->name, expected[i]);
    EXPECT_FALSE(properties[i]->stored) << expected[i];
    // Each property reads and writes its own field.
    properties[i]->set(info, std::string("value ") + expected[i]);
    // Each value contains its property's name, so a setter that wrote to a neighbour's field would
    // show up here. It also proves that property i and field i belong together.
    EXPECT_EQ(info.Fields()[i], std::string("value ") + expected[i]);
  }
  TVersionInfo copy;
  copy.Assign(info);
  // Assign has to carry over the whole array, which by now holds fifteen different texts.
  EXPECT_EQ(copy.Fields(), info.Fields());
  EXPECT_EQ(copy.ProductVersion(), "value ProductVersion");
}

}  // namespace

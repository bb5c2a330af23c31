/*
 * Checks the translator's list of languages, the mapping from Windows language ids and the
 * translation itself. A text is looked up in the table of its source language, which gives a GLID,
 * and the GLID is looked up in the table of the target language. When either step finds nothing,
 * the text comes back as it was. The fixture supplies English and Russian tables and leaves the
 * others empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TranslatorTestTables.h"
#include "base/StringList.h"
#include "ui/Translator.h"
#include "ui/VornLanguage.h"

namespace {

using enum ui::TVornLanguage;

TEST(TranslatorLanguagesTest, SixteenLanguagesInOrdinalOrderWithoutUser) {
  ui::TTranslator translator(nullptr);
  const std::vector<ui::TLanguage*>& languages = translator.Languages();
  ASSERT_EQ(languages.size(), 16U);
  // Starting below zero lets an ordinal of 0 pass. As each ordinal must be greater than the one
  // before, the loop also rules out duplicates.
  int previous = -1;
  for (ui::TLanguage* language : languages) {
    const int ordinal = static_cast<int>(language->LanguageIdent());
    EXPECT_GT(ordinal, previous);
    EXPECT_NE(language->LanguageIdent(), vlUser);
    EXPECT_EQ(translator.FindLanguage(language->LanguageIdent()), language);
    EXPECT_EQ(language->Translator(), &translator);
    EXPECT_TRUE(language->StringEntries().empty());
    previous = ordinal;
  }
  EXPECT_EQ(languages.front()->LanguageIdent(), vlChineseSimplified);
  EXPECT_EQ(languages.back()->LanguageIdent(), vlVietnamese);
  EXPECT_EQ(translator.FindLanguage(vlUser), nullptr);
  EXPECT_EQ(translator.TranslateIntoLanguage(), vlUser);
}

// Ids without a language of their own, such as 0x00 and 0x3FF in the last rows, fall back to
// English.
TEST(TranslatorLanguagesTest, WindowsPrimaryLanguagesMapToTheLanguagesWithTables) {
  const struct {
    uint16_t primary;
    ui::TVornLanguage language;
  } cases[] = {
      {0x04, vlChineseSimplified},
      {0x05, vlCzech},
      {0x06, vlDanish},
      {0x07, vlGerman},
      {0x08, vlGreek},
      {0x0A, vlSpanish},
      {0x0C, vlFrench},
      {0x0D, vlHebrew},
      {0x10, vlItalian},
      {0x11, vlJapanese},
      {0x12, vlKorean},
      {0x15, vlPolish},
      {0x16, vlPortugese},
      {0x19, vlRussian},
      {0x2A, vlVietnamese},
      {0x09, vlEnglish},
      {0x00, vlEnglish},
      {0x13, vlEnglish},
      {0x1F, vlEnglish},
      {0x3FF, vlEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::VornLanguageOfPrimaryLanguage(c.primary), c.language) << c.primary;
  }
}

// Each test gets a new translator, so a changed target language does not reach the next test.
struct TranslatorTest : testing::Test {
  std::unique_ptr<ui::TTranslator> translator = uitest::MakeTranslator(vlRussian);
};

// Texts are matched without regard to case, but blanks count. A text that occurs twice takes the
// first GLID: "Destination directory" goes through 25, and the wording of 30 is reached only by
// asking for that GLID.
TEST_F(TranslatorTest, StringsAreTranslatedThroughTheirGlid) {
  const struct {
    ui::TVornLanguage from;
    const char* text;
    const char* translated;
  } cases[] = {
      {vlEnglish, "Next >", "Далее >"},
      {vlEnglish, "next >", "Далее >"},
      {vlEnglish, "Destination directory", "Папка назначения"},  // GLID 25, the first of the two
      {vlEnglish, "Please insert disk number %d", "Вставьте диск номер %d"},
      {vlEnglish, "Not in the table", "Not in the table"},
      {vlEnglish, "Next > ", "Next > "},    // compared without trimming
      {vlEnglish, "Line one", "Line one"},  // memo lines are no one-line entries
      {vlRussian, "Далее >", "Далее >"},
      {vlRussian, "Next >", "Next >"},
      {vlGerman, "Next >", "Next >"},  // an empty source table
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator->TranslateString(c.from, c.text), c.translated) << c.text;
  }
  EXPECT_EQ(translator->TranslateGLID(4, "anything"), "< Назад");
  EXPECT_EQ(translator->TranslateGLID(30, "anything"), "Каталог назначения");
  // GLID 60 exists but is a memo, and 999 does not exist; both give back the text passed in.
  EXPECT_EQ(translator->TranslateGLID(60, "anything"), "anything");
  EXPECT_EQ(translator->TranslateGLID(999, "anything"), "anything");
}

// With an empty target table there is no detour through another language, even though the source
// text has a GLID.
TEST_F(TranslatorTest, AnEmptyTargetTableTranslatesNothing) {
  translator->SetTranslateIntoLanguage(vlGerman);
  EXPECT_EQ(translator->TargetLanguage(), translator->FindLanguage(vlGerman));
  EXPECT_EQ(translator->TranslateString(vlEnglish, "Next >"), "Next >");
  EXPECT_EQ(translator->TranslateGLID(5, "Next >"), "Next >");
}

// A memo is found only if all its lines match, so "Line one" alone stays untranslated. The source
// lines match although the English table indents them, as parsing trims the body. The same result
// list is used throughout, which shows that its old lines are replaced.
TEST_F(TranslatorTest, MemosAreTranslatedWhole) {
  base::TStringList source;
  base::TStringList result;
  source.SetItems({"Line one", "Line two"});
  translator->TranslateLines(vlEnglish, source, result);
  EXPECT_EQ(result.Items(), (std::vector<std::string>{"Строка один", "Строка два"}));
  source.SetItems({"Line one"});
  translator->TranslateLines(vlEnglish, source, result);
  EXPECT_EQ(result.Items(), (std::vector<std::string>{"Line one"}));
  translator->SetTranslateIntoLanguage(vlGerman);
  source.SetItems({"Line one", "Line two"});
  translator->TranslateLines(vlEnglish, source, result);
  EXPECT_EQ(result.Items(), source.Items());
}

}  // namespace

/*
 * Exercises a language's text table: the raw lines in Strings() and the entries parsed from them.
 * A line "GLID;Text" becomes a one-line entry, and the lines between ".GLID;" and "#" become a
 * memo. Lookups by GLID or text read only the parsed entries, so much of the testing is about when
 * a change to the lines reaches them. Some list operations parse again, some adjust the entries
 * and others leave them stale, with AutoParse as the switch.
 */
#include <gtest/gtest.h>

#include "base/WindowsApi.h"

#include <string>
#include <vector>

#include "TranslatorTestTables.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "support/TempDirectory.h"
#include "ui/Language.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

// The count is in pieces, not bytes: 300 Cyrillic letters take 600 bytes as UTF-8 but 300 in code
// page 1251.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The (GLID, LineIndex) of every one-line entry, in table order.
std::vector<std::pair<int32_t, int32_t>> StringEntries(const ui::TLanguage& language) {
  std::vector<std::pair<int32_t, int32_t>> entries;
  for (const auto& entry : language.StringEntries()) entries.emplace_back(entry->GLID(), entry->LineIndex());
  return entries;
}

using TEntries = std::vector<std::pair<int32_t, int32_t>>;

struct LanguageTest : testing::Test {
  ui::TTranslator translator{nullptr};
  // These references point into the translator, which therefore has to be declared before them.
  ui::TLanguage& english = *translator.FindLanguage(vlEnglish);
  ui::TLanguage& russian = *translator.FindLanguage(vlRussian);
};

struct TCutCase {
  ui::TVornLanguage language;
  std::string text;
  std::string stored;
};

TEST_F(LanguageTest, TextsAreCutTo255BytesOfTheLanguagesCodePage) {
  // The limit is measured in the code page, but characters are never split. 127 two-byte
  // characters take 254 bytes and a 128th would need 256; with a leading "a" the same 127 fill the
  // 255 exactly.
  const TCutCase cases[] = {
      {vlEnglish, Repeat("a", 300), Repeat("a", 255)},
      {vlEnglish, Repeat("a", 255), Repeat("a", 255)},
      {vlRussian, Repeat("д", 300), Repeat("д", 255)},     // one byte each in code page 1251
      {vlJapanese, Repeat("漢", 200), Repeat("漢", 127)},  // two bytes each: the 128th would split
      {vlJapanese, "a" + Repeat("漢", 200), "a" + Repeat("漢", 127)},
      {vlEnglish, Repeat("д", 300), Repeat("д", 255)},  // missing from 1252: one "?" byte each
  };
  for (const TCutCase& c : cases) {
    ui::TLanguage& language = *translator.FindLanguage(c.language);
    // The "1;" in front is not counted: 300 letters after it still keep 255.
    language.Strings().SetItems({"1;" + c.text});
    ASSERT_EQ(language.StringEntries().size(), 1U);
    EXPECT_EQ(language.StringEntries()[0]->Text(), c.stored) << c.text.size();
  }
}

TEST_F(LanguageTest, LookupsTakeTheFirstMatchInTableOrder) {
  uitest::SetTable(english, uitest::kEnglishTable);
  ASSERT_NE(english.StringByText("Destination directory"), nullptr);
  // The table has this text under GLID 25 and again under 30; the lookup by text stops at the
  // first.
  EXPECT_EQ(english.StringByText("Destination directory")->GLID(), 25);
  EXPECT_EQ(english.StringByGLID(30)->Text(), "Destination directory");
  EXPECT_EQ(english.StringByGLID(5)->LineIndex(), 2);
  EXPECT_EQ(english.StringByGLID(60), nullptr);  // a memo's GLID is not a one-line entry
  EXPECT_EQ(english.MemoByGLID(5), nullptr);
  EXPECT_EQ(english.MemoByGLID(60)->Lines().Items(), (std::vector<std::string>{"Line one", "Line two"}));
  EXPECT_EQ(english.MemoByGLID(60)->LineIndex(), 7);
  EXPECT_EQ(english.MemoByGLID(60)->Language(), &english);
}

TEST_F(LanguageTest, TextLookupIgnoresCaseButNotBlanks) {
  uitest::SetTable(english, uitest::kEnglishTable);
  uitest::SetTable(russian, uitest::kRussianTable);
  const struct {
    ui::TLanguage* language;
    const char* text;
    int32_t glid;  // 0: not found
  } cases[] = {
      {&english, "next >", 5},
      {&english, "NEXT >", 5},
      {&english, "Next > ", 0},
      {&english, " Next >", 0},
      {&english, "Next", 0},
      {&russian, "ДАЛЕЕ >", 5},
      {&russian, "добро пожаловать", 50},
      {&english, "", 0},
  };
  for (const auto& c : cases) {
    // A missing entry is turned into 0 so that one column can express both outcomes; none of the
    // GLIDs expected here is 0.
    const ui::TLanguageString* entry = c.language->StringByText(c.text);
    EXPECT_EQ(entry != nullptr ? entry->GLID() : 0, c.glid) << c.text;
  }
}

TEST_F(LanguageTest, MemoLookupComparesTheLinesExactly) {
  uitest::SetTable(english, uitest::kEnglishTable);
  base::TStringList lines;
  lines.SetItems({"Line one", "Line two"});
  ASSERT_NE(english.MemoByText(lines), nullptr);
  EXPECT_EQ(english.MemoByText(lines)->GLID(), 60);
  // Unlike one-line lookups, memos are case-sensitive. A missing line, an extra empty line or a
  // leading blank also prevents a match.
  for (const std::vector<std::string>& other : std::vector<std::vector<std::string>>{
           {"line one", "Line two"}, {"Line one"}, {"Line one", "Line two", ""}, {" Line one", "Line two"}}) {
    lines.SetItems(other);
    EXPECT_EQ(english.MemoByText(lines), nullptr) << other[0];
  }
}

TEST_F(LanguageTest, AParseErrorLeavesTheLanguageWithoutEntries) {
  english.Strings().SetItems({"1;one", ".2;", "two", "#"});
  ASSERT_EQ(english.StringEntries().size(), 1U);
  try {
    // The new line has no text after the semicolon, so the parse started by Add fails. The line
    // itself stays in the list, which is why the count below is 5.
    english.Strings().Add("3;");
    ADD_FAILURE() << "no error";
  } catch (const base::Exception& error) {
    EXPECT_EQ(typeid(error), typeid(base::Exception));
    // The number in the message is the zero-based line index: "3;" is the fifth line and is
    // reported as 4.
    EXPECT_EQ(error.Message(), "The 4'th string (3;) does not have the proper format of GLID;Text");
  }
  EXPECT_EQ(english.Strings().Count(), 5);
  EXPECT_TRUE(english.StringEntries().empty());
  EXPECT_TRUE(english.MemoEntries().empty());
  // Deleting the line does not parse again; the next change that does brings the entries back.
  english.Strings().Delete(4);
  EXPECT_TRUE(english.StringEntries().empty());
  english.Strings().Add("3;three");
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 0}, {3, 4}}));
  EXPECT_EQ(english.MemoEntries().size(), 1U);
}

TEST_F(LanguageTest, ListOperationsReparseOrKeepTheEntriesEachTheirOwnWay) {
  ui::TLangFormatStrings& strings = english.Strings();
  EXPECT_EQ(&strings.Language(), &english);
  strings.Add("1;one");
  strings.Add("2;two");
  strings.AddObject("3;three", nullptr);
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 0}, {2, 1}, {3, 2}}));
  strings.Insert(0, ".9;");
  strings.Insert(1, "memo body");
  strings.Insert(2, "#");
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 3}, {2, 4}, {3, 5}}));
  strings.Move(3, 5);
  EXPECT_EQ(StringEntries(english), (TEntries{{2, 3}, {3, 4}, {1, 5}}));
  strings.Move(5, 3);
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 3}, {2, 4}, {3, 5}}));
  ASSERT_EQ(english.MemoEntries().size(), 1U);

  // Delete keeps the entries: one-line entries after the line move up, memos stay.
  strings.Delete(4);  // "2;two"
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 3}, {2, 4}, {3, 4}}));
  EXPECT_EQ(english.MemoEntries()[0]->LineIndex(), 0);
  EXPECT_EQ(english.StringByGLID(2)->Text(), "two");

  // Replacing, exchanging and sorting keep them as they are.
  strings.Put(3, "7;seven");
  strings.Exchange(0, 1);
  strings.Sort();
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 3}, {2, 4}, {3, 4}}));
  EXPECT_EQ(english.StringByGLID(7), nullptr);

  strings.Clear();
  EXPECT_TRUE(english.StringEntries().empty());
  EXPECT_TRUE(english.MemoEntries().empty());
  base::TStringList more;
  more.SetItems({"8;eight", "9;nine"});
  strings.AddStrings(more);
  EXPECT_EQ(StringEntries(english), (TEntries{{8, 0}, {9, 1}}));
  // Adding the list to itself must append just the two lines present at the start. The repeated
  // GLIDs are kept as separate entries, and a lookup finds the earlier one.
  strings.AddStrings(strings);
  EXPECT_EQ(StringEntries(english), (TEntries{{8, 0}, {9, 1}, {8, 2}, {9, 3}}));
}

TEST_F(LanguageTest, WithoutAutoParseChangesWaitForAnExplicitParse) {
  english.SetAutoParse(false);
  english.Strings().Add("1;one");
  // Even an explicit parse does nothing while AutoParse is off. Switching it on does not parse
  // either, so the entry appears only with the second call.
  english.ParseStrings();
  EXPECT_TRUE(english.StringEntries().empty());
  english.SetAutoParse(true);
  EXPECT_TRUE(english.StringEntries().empty());
  english.ParseStrings();
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 0}}));
  english.ClearElements();
  EXPECT_TRUE(english.StringEntries().empty());
}

TEST_F(LanguageTest, AssignAndLoadFromFileParseOnceAndLeaveAutoParseOn) {
  base::TStringList source;
  source.SetItems({"1;one", "2;two"});
  english.SetStrings(source);
  EXPECT_TRUE(english.AutoParse());
  EXPECT_EQ(StringEntries(english), (TEntries{{1, 0}, {2, 1}}));

  // A file in the language's code page (1251 for Russian).
  testsupport::TempDirectory directory;
  testsupport::WriteTextFile(directory / "vrniRussian.txt",
                             "5;\xC4\xE0\xEB\xE5\xE5 >\r\n* comment\r\n6;\xC2\xFB\xF5\xEE\xE4\r\n");
  russian.Strings().LoadFromFile(directory / "vrniRussian.txt");
  EXPECT_TRUE(russian.AutoParse());
  EXPECT_EQ(russian.StringByGLID(5)->Text(), "Далее >");
  // The "* comment" line gives no entry but still counts as a line, which puts GLID 6 at index 2.
  EXPECT_EQ(russian.StringByGLID(6)->LineIndex(), 2);

  // A file that cannot be read leaves the lines and entries as they were, and AutoParse on.
  EXPECT_THROW(russian.Strings().LoadFromFile(directory / "missing.txt"), base::EFileStreamError);
  EXPECT_TRUE(russian.AutoParse());
  EXPECT_EQ(russian.Strings().Count(), 3);
  EXPECT_EQ(russian.StringByGLID(5)->Text(), "Далее >");
}

TEST_F(LanguageTest, FixedAttributesAndFontSettings) {
  EXPECT_EQ(russian.Translator(), &translator);
  EXPECT_EQ(russian.LanguageIdent(), vlRussian);
  EXPECT_EQ(russian.TableFileName(), "vrniRussian.txt");
  EXPECT_EQ(russian.BitmapName(), "BM_LANG_RUSSIAN");
  EXPECT_EQ(russian.Charset(), 204);
  EXPECT_EQ(russian.FaceName(), "Arial");
  EXPECT_FALSE(russian.FontOverride());
  EXPECT_TRUE(russian.Font().SameAs(forms::TFont()));
  forms::TFont font;
  font.SetName("Tahoma");
  font.SetCharset(204);
  russian.SetFont(font);
  EXPECT_TRUE(russian.Font().SameAs(font));
  // The language keeps its own copy, so the caller's font may be changed or destroyed afterwards.
  EXPECT_NE(&russian.Font(), &font);
}

}  // namespace

/*
 * Tests the free functions for trimming, Windows paths, separated fields and file names, mostly
 * through tables of inputs and expected results. The field tests belong together: FieldCount
 * decides how many fields a text has, Field takes one by its number starting at 1, and SplitFields
 * returns them all. Edge cases such as empty text, trailing separators and numbers out of range
 * make up much of the tables.
 */
#include "base/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/StringList.h"

namespace {

struct TTextCase {
  std::string text;
  std::string expected;
};

TEST(StringsTest, TrimDropsBlanksAndControlCharactersAtBothEndsOnly) {
  EXPECT_EQ(base::Trim(" \t a b\r\n"), "a b");
  EXPECT_EQ(base::Trim("\x01\x1F"), "");
  EXPECT_EQ(base::Trim("Путь "), "Путь");  // bytes of UTF-8 letters are above 0x20
}

// Empty text stays empty, because a lone backslash would mean the root. A forward slash does not
// count as a backslash, so "dir/" still gets one.
TEST(StringsTest, AddBackslashAppendsOnlyWhereMissing) {
  const TTextCase cases[] = {
      {"C:", "C:\\"},           {"C:\\", "C:\\"},   {"", ""},
      {"C:\\dir", "C:\\dir\\"}, {"dir/", "dir/\\"}, {"\\\\", "\\\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::AddBackslash(c.text), c.expected) << c.text;
}

// Two trailing backslashes leave one, and a forward slash is kept.
TEST(StringsTest, RemoveBackslashRemovesOneAtMost) {
  const TTextCase cases[] = {
      {"C:\\", "C:"},   {"C:\\dir\\\\", "C:\\dir\\"}, {"C:\\dir", "C:\\dir"}, {"", ""}, {"\\", ""},
      {"dir/", "dir/"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::RemoveBackslash(c.text), c.expected) << c.text;
}

TEST(StringsTest, JoinPathAddsOneBackslashUnlessTheDirectoryIsEmpty) {
  EXPECT_EQ(base::JoinPath("C:\\dir", "file.txt"), "C:\\dir\\file.txt");
  // The directory already ends in a backslash, so no second one is added.
  EXPECT_EQ(base::JoinPath("C:\\", "file.txt"), "C:\\file.txt");
  EXPECT_EQ(base::JoinPath("", "file.txt"), "file.txt");
  EXPECT_EQ(base::JoinPath("C:", "file.txt"), "C:\\file.txt");
  EXPECT_EQ(base::JoinPath("\\SOFTWARE\\Tarvenic\\Install", "1"), "\\SOFTWARE\\Tarvenic\\Install\\1");
}

// The count is the number of separators, plus one if the text is not empty and does not end in
// ";". So "a,b," split at "," gives 2 + 1 = 3, while "x;" gives 0 + 0 = 0.
TEST(StringsTest, FieldCountCountsSeparatorsAndALastFieldNotEndingInSemicolon) {
  struct TCase {
    std::string text;
    char separator;
    int expected;
  };
  const TCase cases[] = {
      {"a;b;", ';', 2},
      {"a;b", ';', 2},
      {"", ';', 0},
      {";", ';', 1},
      {";;", ';', 2},
      {"abc", ';', 1},
      {";a", ';', 2},
      // The trailing ";" is what ends a list, whatever the separator.
      {"a,b", ',', 2},
      {"a,b,", ',', 3},
      {"a,b;", ',', 1},
      {"x;", ',', 0},
  };
  for (const auto& c : cases) EXPECT_EQ(base::FieldCount(c.text, c.separator), c.expected) << c.text;
}

// Numbers below 1 give the first field and numbers past the end give empty text. An empty result
// may thus also be an empty field, as in "a;;c". Blanks around a field are kept.
TEST(StringsTest, FieldTakesTheNthFieldOrNothing) {
  struct TCase {
    std::string text;
    int n;
    std::string expected;
  };
  const TCase cases[] = {
      {"a;b;c", 2, "b"},       {"a;b;c", 3, "c"},
      {"a;b", 5, ""},          {"abc", 1, "abc"},
      {"a;b;c", 1, "a"},       {"a;b;c", 0, "a"},
      {"a;b;c", -3, "a"},      {"a;b;", 3, ""},
      {";b", 1, ""},           {"a;;c", 2, ""},
      {"a;;c", 3, "c"},        {"", 1, ""},
      {"abc", 2, ""},          {"7; Text ;x", 2, " Text "},
      {"a;b", 2147483647, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(base::Field(c.text, c.n, ';'), c.expected) << c.text << " " << c.n;
  // With "," as the separator, ";" is ordinary text inside a field.
  EXPECT_EQ(base::Field("a,b;c,d", 2, ','), "b;c");
}

TEST(StringsTest, SplitFieldsFillsAListWithEveryCountedField) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(base::SplitFields("a;b;c", ';'), (Fields{"a", "b", "c"}));
  EXPECT_EQ(base::SplitFields("a;b;", ';'), (Fields{"a", "b"}));
  EXPECT_EQ(base::SplitFields(";", ';'), (Fields{""}));
  EXPECT_EQ(base::SplitFields("", ';'), Fields{});
  EXPECT_EQ(base::SplitFields("a,,b", ','), (Fields{"a", "", "b"}));

  base::TStringList list;
  list.Add("old");
  // The overload that fills a list replaces what it held, so "old" is gone; empty text leaves the
  // list empty.
  base::SplitFields("x;y;", ';', list);
  EXPECT_EQ(list.Items(), (Fields{"x", "y"}));
  base::SplitFields("", ';', list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringsTest, AfterColonTakesWhatFollowsTheFirstColonOrKeepsTheResult) {
  // The same variable runs through all the calls. Without a colon it is left untouched, so a
  // caller can put a default in it first.
  std::string result = "unchanged";
  base::AfterColon("no colon here", result);
  EXPECT_EQ(result, "unchanged");
  base::AfterColon("C:\\dir\\files.1", result);
  EXPECT_EQ(result, "\\dir\\files.1");
  base::AfterColon("a:b:c", result);
  EXPECT_EQ(result, "b:c");
  // A colon at the end does count as found, so the result becomes empty instead of keeping "b:c".
  base::AfterColon("ends:", result);
  EXPECT_EQ(result, "");
}

TEST(StringsTest, SafeFileNameReplacesSlashesAndDropsForbiddenCharacters) {
  // Only "/" is replaced, by "-"; the other forbidden characters vanish and the text gets shorter.
  // A tab is not among them and stays.
  const TTextCase cases[] = {
      {"ftp.host/pub:1", "ftp.host-pub1"},
      {"a\"b*c:d;e<f>g?h\\i|j", "abcdefghij"},
      {"/x/", "-x-"},
      {"tab\there", "tab\there"},
      {"Установка", "Установка"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(base::SafeFileName(c.text), c.expected) << c.text;
}

}  // namespace

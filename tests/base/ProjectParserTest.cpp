/*
 * Feeds project text to ParseProjectText and checks the tree of TObjectNode it returns, or the
 * exact message of the EReadError it raises. One shared text covers the value kinds, nesting and
 * positions; smaller tables wrap a single value in a minimal object to test strings and numbers.
 * Positions matter as much as values, because they are the places that error messages give. No
 * component class is involved: names such as TTestForm stay plain text here.
 */
#include "base/ProjectParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using base::ParseProjectText;
using base::TBinaryValue;
using base::TIdentValue;
using base::TObjectNode;
using base::TPropertyValue;
using base::TSetValue;
using base::TStringListValue;
using base::TTextPosition;

const char* const kText =
    "object Form1: TTestForm\n"
    "  Left = 200\n"
    "  Caption = 'Установка BDE v.5.11'\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Options = [opOne, opTwo]\n"
    "  Lines.Strings = (\n"
    "    'first'\n"
    "    'second'#13#10'x' + 'joined'\n"
    "    'it''s')\n"
    "  Picture.Data = {\n"
    "    0A0B0c0D\n"
    "    FF}\n"
    "  Scale = -1.5e3\n"
    "  Target = Install1\n"
    "  object Install1: TTestItem\n"
    "    Tag = -$10\n"
    "  end\n"
    "  object TTestItem\n"
    "  end\n"
    "end\n";

// Returns a reference into the node, so the node must outlive it. The first property of that name
// wins, and a missing one throws, which fails the calling test instead of comparing a made-up
// value.
const TPropertyValue& ValueOf(const TObjectNode& node, const std::string& name) {
  for (const auto& property : node.properties) {
    if (property.name == name) return property.value;
  }
  throw std::runtime_error("no property " + name);
}

TEST(ProjectParserTest, ParsesObjectsPropertiesAndEveryKindOfValue) {
  const TObjectNode root = ParseProjectText(kText);
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TTestForm");
  EXPECT_EQ(ValueOf(root, "Left"), TPropertyValue(int64_t{200}));
  EXPECT_EQ(ValueOf(root, "Caption"), TPropertyValue(std::string("Установка BDE v.5.11")));
  EXPECT_EQ(ValueOf(root, "Font.Name"), TPropertyValue(std::string("MS Sans Serif")));
  EXPECT_EQ(ValueOf(root, "Options"), TPropertyValue(TSetValue{{"opOne", "opTwo"}}));
  // Adjacent pieces and pieces joined by + form one item, so the seven quoted or coded pieces of
  // the list make three items. A doubled quote stands for a single one.
  EXPECT_EQ(ValueOf(root, "Lines.Strings"),
            TPropertyValue(TStringListValue{{"first", "second\r\nxjoined", "it's"}}));
  // Line breaks between the digits are skipped and their case is ignored, so the two rows give
  // five bytes.
  EXPECT_EQ(ValueOf(root, "Picture.Data"), TPropertyValue(TBinaryValue{{0x0A, 0x0B, 0x0C, 0x0D, 0xFF}}));
  EXPECT_EQ(ValueOf(root, "Scale"), TPropertyValue(-1500.0));
  EXPECT_EQ(ValueOf(root, "Target"), TPropertyValue(TIdentValue{"Install1"}));

  // Fatal on a mismatch, because the lines below index both children.
  ASSERT_EQ(root.children.size(), 2U);
  EXPECT_EQ(root.children[0].name, "Install1");
  // The sign applies to the hexadecimal number: -$10 is -16.
  EXPECT_EQ(ValueOf(root.children[0], "Tag"), TPropertyValue(int64_t{-16}));
  // A lone identifier after object is the class, which leaves the name empty.
  EXPECT_EQ(root.children[1].name, "");
  EXPECT_EQ(root.children[1].className, "TTestItem");
  EXPECT_TRUE(root.children[1].properties.empty());
}

TEST(ProjectParserTest, PositionsCountCharactersNotBytes) {
  const TObjectNode root = ParseProjectText(kText);
  EXPECT_EQ(root.position, (TTextPosition{1, 1}));
  // Lines and columns start at 1: the text "object Form1: " fills columns 1 to 14, so the class
  // begins at 15.
  EXPECT_EQ(root.classPosition, (TTextPosition{1, 15}));
  EXPECT_EQ(root.properties[1].position, (TTextPosition{3, 3}));
  // Points at the opening quote of the value, not at its first letter.
  EXPECT_EQ(root.properties[1].valuePosition, (TTextPosition{3, 13}));
  EXPECT_EQ(root.children[0].namePosition, (TTextPosition{15, 10}));

  // After Cyrillic text, a column is one per letter; CR LF and a lone CR each end a line.
  EXPECT_EQ(ParseProjectText("object F: T\r\n  A = 'жжж' B = 1\rend").properties[1].position,
            (TTextPosition{2, 13}));
}

// Codes are UTF-16 units, so a surrogate pair has to be combined before it is encoded. 55357 is
// D83D and 56832 is DE00 in hexadecimal, which together give U+1F600, four bytes in UTF-8.
TEST(ProjectParserTest, StringsJoinCharacterCodesIntoUtf8) {
  struct TCase {
    const char* written;
    // A std::string rather than a pointer, since one value holds a NUL; that row passes its
    // length, 4, so the text is not cut at the NUL.
    std::string value;
  };
  const TCase cases[] = {
      {"''", ""},
      {"''''", "'"},
      {"#65#$42'c'", "ABc"},
      {"#1059#1089#1090", "Уст"},
      {"'ok'#0'x'", std::string("ok\0x", 4)},
      {"#55357#56832", "\xF0\x9F\x98\x80"},     // a surrogate pair becomes one character
      {"#55357 + #56832", "\xF0\x9F\x98\x80"},  // even across "+"
      {"#55357", "\xEF\xBF\xBD"},               // an unpaired surrogate cannot be UTF-8
      {"'a' +\n 'b' + #67", "abC"},
  };
  for (const auto& c : cases) {
    // The line break before end closes nothing by itself; it only keeps the written value apart
    // from the keyword.
    const std::string text = std::string("object F: T\n  S = ") + c.written + "\nend";
    EXPECT_EQ(ParseProjectText(text).properties.at(0).value, TPropertyValue(c.value)) << c.written;
  }
}

TEST(ProjectParserTest, NumbersInTheirWrittenForms) {
  struct TCase {
    const char* written;
    TPropertyValue value;
  };
  // A point or an exponent makes a floating-point value, so 1E3 is 1000.0 and not the integer
  // 1000. The lowest integer needs its sign taken into account in the range check: its digits
  // alone are one above INT64_MAX and are rejected in the table of malformed texts.
  const TCase cases[] = {
      {"0", int64_t{0}},
      {"-7", int64_t{-7}},
      {"$7FFFFFFFFFFFFFFF", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"$ff", int64_t{255}},
      {"2.25", 2.25},
      {"1E3", 1000.0},
      {"-2.5e-1", -0.25},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("object F: T N = ") + c.written + " end";
    EXPECT_EQ(ParseProjectText(text).properties.at(0).value, c.value) << c.written;
  }
}

TEST(ProjectParserTest, KeywordsIgnoreCaseAndAByteOrderMarkIsSkipped) {
  const TObjectNode root = ParseProjectText("\xEF\xBB\xBFOBJECT F: T\n  Set = []\n  List = ()\nEnd");
  EXPECT_EQ(root.properties.at(0).value, TPropertyValue(TSetValue{}));
  EXPECT_EQ(root.properties.at(1).value, TPropertyValue(TStringListValue{}));
  EXPECT_EQ(root.position, (TTextPosition{1, 1}));
}

TEST(ProjectParserTest, MalformedTextIsAnErrorNamingLineAndColumn) {
  struct TCase {
    const char* text;
    const char* message;
  };
  // An unexpected token is reported where it starts, and an unterminated string or binary block
  // where it opens. Faults inside binary data point at the character itself: in {0A0B followed by
  // end, the e still passes as a hexadecimal digit, so the n in column 2 is named. A number is
  // read as a whole word before it is judged, hence '12px' in full.
  const TCase cases[] = {
      {"", "Line 1, column 1: 'object' expected but end of text found"},
      {"objekt F: T end", "Line 1, column 1: 'object' expected but 'objekt' found"},
      {"object F: T\n  Left = 1\n", "Line 3, column 1: 'end' expected but end of text found"},
      {"object F: T\n  object G: T\n  end\n", "Line 4, column 1: 'end' expected but end of text found"},
      {"object F: T end end", "Line 1, column 17: End of text expected but 'end' found"},
      {"object : T end", "Line 1, column 8: Identifier expected but ':' found"},
      {"object F: 'T' end", "Line 1, column 11: Class name expected but a string found"},
      {"object F: T\n  Left 1\nend", "Line 2, column 8: '=' expected but '1' found"},
      {"object F: T\n  Left =\nend", "Line 3, column 1: Value expected but 'end' found"},
      {"object F: T\n  = 1\nend",
       "Line 2, column 3: Property name, 'object' or 'end' expected but '=' found"},
      {"object F: T\n  Font. = 1\nend", "Line 2, column 9: Identifier expected but '=' found"},
      {"object F: T\n  S = 'abc\nend", "Line 2, column 7: Unterminated string"},
      {"object F: T\n  S = 'abc", "Line 2, column 7: Unterminated string"},
      {"object F: T\n  S = 'a' + 1\nend", "Line 2, column 13: String expected but '1' found"},
      {"object F: T\n  S = #\nend", "Line 2, column 7: Invalid character code '#'"},
      {"object F: T\n  S = #65536\nend", "Line 2, column 7: Invalid character code '#65536'"},
      {"object F: T\n  S = 'a'#$1FFFF\nend", "Line 2, column 10: Invalid character code '#$1FFFF'"},
      {"object F: T\n  N = 12px\nend", "Line 2, column 7: Invalid number '12px'"},
      {"object F: T\n  N = 1.\nend", "Line 2, column 7: Invalid number '1.'"},
      {"object F: T\n  N = 1.5.3\nend", "Line 2, column 7: Invalid number '1.5.3'"},
      {"object F: T\n  N = -\nend", "Line 2, column 7: Invalid number '-'"},
      {"object F: T\n  N = $\nend", "Line 2, column 7: Invalid number '$'"},
      {"object F: T\n  N = $G1\nend", "Line 2, column 7: Invalid number '$G1'"},
      {"object F: T\n  N = 9223372036854775808\nend",
       "Line 2, column 7: Invalid number '9223372036854775808'"},
      {"object F: T\n  N = $10000000000000000\nend", "Line 2, column 7: Invalid number '$10000000000000000'"},
      {"object F: T\n  N = 1e999\nend", "Line 2, column 7: Invalid number '1e999'"},
      {"object F: T\n  B = {0A0G}\nend", "Line 2, column 11: Invalid character 'G' in binary data"},
      {"object F: T\n  B = {0A0}\nend", "Line 2, column 11: Odd number of hexadecimal digits in binary data"},
      {"object F: T\n  B = {0A0B\n", "Line 2, column 7: Unterminated binary data"},
      {"object F: T\n  B = {0A0B\nend", "Line 3, column 2: Invalid character 'n' in binary data"},
      {"object F: T\n  V = end\nend", "Line 2, column 7: Value expected but 'end' found"},
      {"object F: T\n  V = Object\nend", "Line 2, column 7: Value expected but 'Object' found"},
      {"object F: T\n  O = [a b]\nend", "Line 2, column 10: ',' or ']' expected but 'b' found"},
      {"object F: T\n  O = [a, ]\nend", "Line 2, column 11: Identifier expected but ']' found"},
      {"object F: T\n  L = ('a' 1)\nend", "Line 2, column 12: String or ')' expected but '1' found"},
      {"object F: T\n  L = ('a'\nend", "Line 3, column 1: String or ')' expected but 'end' found"},
      {"object F: T\n  @ = 1\nend", "Line 2, column 3: Invalid character '@'"},
      {"object F: T\n  ж = 1\nend", "Line 2, column 3: Invalid character 'ж'"},
      {"object F: T\n  \x01 = 1\nend", "Line 2, column 3: Invalid character #1"},
      {"object F: T\n  \xFF = 1\nend", "Line 2, column 3: Invalid character #255"},
  };
  for (const auto& c : cases) {
    try {
      ParseProjectText(c.text);
      // Not fatal, so the remaining cases still run; the text is printed to tell which one failed.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const base::EReadError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
}

TEST(ProjectParserTest, DeepNestingIsAnErrorNotACrash) {
  std::string text;
  // No object is closed, so each line opens one level deeper than the line before.
  for (int i = 0; i < 5000; ++i) text += "object T\n";
  try {
    ParseProjectText(text);
    ADD_FAILURE() << "no error";
  } catch (const base::EReadError& error) {
    EXPECT_STREQ(error.what(), "Line 101, column 1: Objects nested too deeply");
  }
}

}  // namespace

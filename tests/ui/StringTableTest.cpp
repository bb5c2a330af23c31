/*
 * Checks how ParseStringTable turns the lines of a string table into entries: "GLID;Text" on one
 * line, or a memo that ".GLID;" opens and "#" closes. Two tests run through tables of cases, one
 * for input that gives a single entry and one for input that must throw with an exact message. The
 * other two cover the body of memos and a memo that is left open.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "base/Exceptions.h"
#include "ui/StringTableParser.h"

namespace {

using ui::ParseStringTable;
using ui::TStringTableEntry;

// The input is a whole table that must give one entry. lineIndex counts every line from zero,
// blank lines and comments included, so "10;x" after three such lines has index 3.
struct TOneLineCase {
  std::vector<std::string> lines;
  int32_t glid;
  int32_t lineIndex;
  std::string text;
};

TEST(StringTableTest, OneLineEntries) {
  // A GLID may have a sign or be hexadecimal after "$", where all 32 bits may be set: $FFFFFFFF
  // reads as -1. The smallest value is written as a subtraction because 2147483648 does not fit an
  // int.
  const TOneLineCase cases[] = {
      {{"5;Next >"}, 5, 0, "Next >"},
      {{"7;first;second"}, 7, 0, "first"},  // only the second field is the text
      {{"8; leading blank"}, 8, 0, " leading blank"},
      {{" \t 9;trimmed line \t\r"}, 9, 0, "trimmed line"},
      {{"-3;minus"}, -3, 0, "minus"},
      {{"+4;plus"}, 4, 0, "plus"},
      {{"$1F;hex"}, 31, 0, "hex"},
      {{"$FFFFFFFF;pattern"}, -1, 0, "pattern"},
      {{"2147483647;largest"}, 2147483647, 0, "largest"},
      {{"-2147483648;smallest"}, -2147483647 - 1, 0, "smallest"},
      {{"", "* comment;with;fields", "   ", "10;x"}, 10, 3, "x"},
  };
  for (const TOneLineCase& c : cases) {
    const std::vector<TStringTableEntry> entries = ParseStringTable(c.lines);
    // Has to stop the test, since entries[0] is read next.
    ASSERT_EQ(entries.size(), 1U) << c.lines.back();
    EXPECT_FALSE(entries[0].isMemo);
    EXPECT_EQ(entries[0].glid, c.glid) << c.lines.back();
    EXPECT_EQ(entries[0].lineIndex, c.lineIndex) << c.lines.back();
    EXPECT_EQ(entries[0].text, c.text) << c.lines.back();
  }
}

struct TErrorCase {
  std::vector<std::string> lines;
  std::string message;
};

// The wording depends on what is wrong: an empty number or a blank text gets the short ending, a
// number that cannot be read the one that also names ".GLID;". Blanks before the semicolon count
// as unreadable, so "5 ;Text" fails.
TEST(StringTableTest, MalformedLinesNameTheirZeroBasedIndexAndTrimmedText) {
  const std::string entry = " does not have the proper format of GLID;Text";
  const std::string entryOrMemo = " does not have the proper format of GLID;Text or .GLID;";
  const TErrorCase cases[] = {
      {{"5;"}, "The 0'th string (5;)" + entry},
      {{"5"}, "The 0'th string (5)" + entry},
      {{"1;a", " 5;   "}, "The 1'th string (5;)" + entry},
      {{"5; ;after a blank text"}, "The 0'th string (5; ;after a blank text)" + entry},
      {{";Text"}, "The 0'th string (;Text)" + entry},
      {{"abc;Text"}, "The 0'th string (abc;Text)" + entryOrMemo},
      {{"5 ;Text"}, "The 0'th string (5 ;Text)" + entryOrMemo},
      {{"2147483648;Text"}, "The 0'th string (2147483648;Text)" + entryOrMemo},
      {{"$;Text"}, "The 0'th string ($;Text)" + entryOrMemo},
      {{"$123456789;Text"}, "The 0'th string ($123456789;Text)" + entryOrMemo},
      {{"-;Text"}, "The 0'th string (-;Text)" + entryOrMemo},
      {{"1;a", "", "* comment", "#"}, "Found the end of memo marker # at line 3. Was not in a memo however"},
      {{".60;", "body", "#", "#"}, "Found the end of memo marker # at line 3. Was not in a memo however"},
      {{"."}, "The 0'th string (.) does not have the proper format of .GLID;"},
      {{".;"}, "The 0'th string (.;)" + entry},
      {{".x;"}, "The 0'th string (.x;)" + entryOrMemo},
  };
  for (const TErrorCase& c : cases) {
    try {
      ParseStringTable(c.lines);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const base::Exception& error) {
      // The catch also takes derived classes, so the exact type is compared as well.
      EXPECT_EQ(typeid(error), typeid(base::Exception));
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

// Inside a memo only "#", comments and empty lines are special; "5;so is this" stays text. The
// index of a memo is that of its opening line, and the semicolon there may be missing.
TEST(StringTableTest, MemosKeepTheirTrimmedBodyWithoutCommentsOrEmptyLines) {
  const std::vector<TStringTableEntry> entries = ParseStringTable({
      "1;before",
      ".60; anything after the first field",
      "    indented line",
      "* a comment inside the memo",
      "",
      ".a full stop line is body text",
      "5;so is this",
      "#",
      "61;after",
      ".$10",
      "hex memo without ;",
      "#",
  });
  ASSERT_EQ(entries.size(), 4U);
  EXPECT_EQ(entries[0].text, "before");
  EXPECT_TRUE(entries[1].isMemo);
  EXPECT_EQ(entries[1].glid, 60);
  EXPECT_EQ(entries[1].lineIndex, 1);
  EXPECT_EQ(entries[1].lines,
            (std::vector<std::string>{"indented line", ".a full stop line is body text", "5;so is this"}));
  EXPECT_FALSE(entries[2].isMemo);
  EXPECT_EQ(entries[2].glid, 61);
  EXPECT_EQ(entries[2].lineIndex, 8);
  EXPECT_TRUE(entries[3].isMemo);
  EXPECT_EQ(entries[3].glid, 16);
  EXPECT_EQ(entries[3].lines, (std::vector<std::string>{"hex memo without ;"}));
}

// Without a closing "#" the memo swallows the rest, so "2;b" becomes body text and is lost with
// it, and no error is thrown.
TEST(StringTableTest, MemoOpenAtTheEndIsDroppedSilently) {
  const std::vector<TStringTableEntry> entries = ParseStringTable({"1;a", ".70;", "dangling body", "2;b"});
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].glid, 1);
}

}  // namespace

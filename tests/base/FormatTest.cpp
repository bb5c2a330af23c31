/*
 * Drives base::Format with tables of a format, its arguments and the expected text or failure. A
 * separate test swaps the number separators that Format reads, so it has to restore them before
 * later tests run.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

using base::Format;

namespace {

struct FormatCase {
  const char* format;
  // The list does not own its elements; they live as long as the array initialised in place, so a
  // case must not outlive it.
  std::initializer_list<base::TFormatArg> args;
  const char* expected;
};

TEST(FormatTest, FormsTheSystemUses) {
  // Ties round to the even digit, so 2.5 gives 2 but 3.5 gives 4, and -0.004 loses its sign once
  // rounded to 0.00.
  const FormatCase cases[] = {
      {"%s and %s", {"a", std::string("b")}, "a and b"},
      {"%d files", {42}, "42 files"},
      {"%d", {-7}, "-7"},
      {"100%%", {}, "100%"},
      {"%0.0n", {1234567.5}, "1,234,568"},
      {"%0.0n", {2.5}, "2"},
      {"%0.0n", {3.5}, "4"},
      {"%0.0n", {999.0}, "999"},
      {"%0.0n", {1000.0}, "1,000"},
      {"%n", {1234.5}, "1,234.50"},
      {"%n", {-0.004}, "0.00"},
      {"%0.0n %s", {1.0, "KBytes"}, "1 KBytes"},
      {"%5d|%-5s|", {12, "ab"}, "   12|ab   |"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%.3d", {5}, "005"},
      {"Index: %d, ComponentType: %d", {3, 2000}, "Index: 3, ComponentType: 2000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

TEST(FormatTest, ThousandsSeparatorFollowsTheLocaleSetting) {
  const auto saved = base::NumberSeparators();
  base::SetNumberSeparators({" ", ","});
  EXPECT_EQ(Format("%0.0n", {1234567.0}), "1 234 567");
  EXPECT_EQ(Format("%n", {1234.5}), "1 234,50");
  // EXPECT_EQ carries on after a mismatch, so the restore still runs.
  base::SetNumberSeparators(saved);
}

TEST(FormatTest, BadFormatsAndArgumentsRaiseConvertError) {
  const FormatCase cases[] = {
      {"%d", {"text"}, nullptr}, {"%s", {1}, nullptr}, {"%s %s", {"one"}, nullptr},
      {"%x", {1}, nullptr},      {"50%", {}, nullptr}, {"%n", {"x"}, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Format(c.format, c.args), base::EConvertError) << c.format;
  }
  try {
    Format("%d", {"x"});
    FAIL();
  } catch (const base::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
  }
}

}  // namespace

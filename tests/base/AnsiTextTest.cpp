#ifdef _WIN32
#include "base/WindowsApi.h"
#endif

#include "base/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AnsiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // The expectations are those of Windows-1252, the code page of a Western system (and Wine's
    // default).
    if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << GetACP();
#endif
  }
};

TEST_F(AnsiTextTest, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(base::Utf8ToAnsi(base::AnsiToUtf8(all)), all);
}

TEST_F(AnsiTextTest, ConvertsByTheCodePage) {
  struct Case {
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"plain.txt", "plain.txt"},     {"caf\xC3\xA9", "caf\xE9"},  // é
      {"\xE2\x82\xAC 5", "\x80 5"},                                // the euro sign lies in 0x80..0x9F
      {"\xD0\xAF.dll", "?.dll"},                                   // Я is not in the code page
      {"a\xF0\x9F\x98\x80z", "a??z"},  // nor anything beyond the BMP: one "?" per UTF-16 unit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    if (c.ansi.find('?') == std::string::npos) {
      EXPECT_EQ(base::AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
    }
  }
}

TEST_F(AnsiTextTest, CutsToAByteLimitBetweenCharacters) {
  EXPECT_EQ(base::Utf8ToAnsi("abc\xC3\xA9xyz", 4), "abc\xE9");
  EXPECT_EQ(base::Utf8ToAnsi("abc", 0), "");
  EXPECT_EQ(base::Utf8ToAnsi("abc", 3), "abc");
  EXPECT_EQ(base::Utf8ToAnsi(std::string(150, 'x'), 100), std::string(100, 'x'));
}

}  // namespace

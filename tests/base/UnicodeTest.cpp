/*
 * Pins the UTF-8 and UTF-16 converters: valid text survives a round trip, and malformed input in
 * either direction yields U+FFFD instead of an error.
 */
#include "base/Unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeTest, RoundTripsCyrillicAndAstralText) {
  const std::string text = "Установка BDE v.5.11 \xF0\x9F\x98\x80";
  const std::u16string wide = base::Utf8ToUtf16(text);
  EXPECT_EQ(wide.substr(0, 3), u"Уст");
  EXPECT_EQ(wide.size(), 23u);  // the astral character takes a surrogate pair
  EXPECT_EQ(base::Utf16ToUtf8(wide), text);
}

TEST(UnicodeTest, MalformedInputBecomesReplacementCharacters) {
  // The literal is split because a hex escape takes every hex digit after it, so b would join the
  // escape.
  EXPECT_EQ(base::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(base::Utf8ToUtf16("\xC3"), u"\uFFFD");            // truncated sequence
  EXPECT_EQ(base::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");        // overlong "/"
  EXPECT_EQ(base::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");    // encoded surrogate
  EXPECT_EQ(base::Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace

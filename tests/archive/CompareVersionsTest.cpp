#include <gtest/gtest.h>

#include "archive/VersionReader.h"

namespace {

struct TCase {
  const char* a;
  const char* b;
  uint8_t expected;  // 0 equal, 1 a is newer, 2 b is newer
};

TEST(CompareVersionsTest, FieldByField) {
  const TCase cases[] = {
      {"1.2.3.4", "1.2.3.4", 0},
      {"4.0", "4.0.0.1", 2},  // more fields are newer
      {"4.0.0.1", "4.0", 1},
      {"10.0", "9.9", 1},  // integers, not text
      {"1.10.0.0", "1.2.3.4", 1},
      {"01.2", "1.2", 0},  // equal as integers
      {"", "1", 2},        // an empty version loses to any other
      {"1", "", 1},
      {"", "", 0},
      {"1.2.a", "1.2.b", 2},  // not integers: byte strings
      {"1.2.b", "1.2.a", 1},
      {"1.2.10a", "1.2.9a", 2},  // as text "10a" < "9a"
      {"1.x", "1.10", 1},        // one integer is not enough: "x" > "10" as bytes
      {"1.-1", "1.0", 2},        // a sign is part of an integer
      {"1.+2", "1.2", 0},
      {"2.99999999999", "2.100000000000", 1},  // beyond 32 bits: byte strings
      {"1..5", "1..7", 0},                     // an empty field ends the comparison
      {"4.0", "4.0.", 0},
      {"1.\xC3\xA9", "1.z", 1},  // bytes compare unsigned
  };
  for (const auto& c : cases) {
    EXPECT_EQ(archive::CompareVersions(c.a, c.b), c.expected) << '"' << c.a << "\" against \"" << c.b << '"';
  }
}

}  // namespace
